/*
 * Pins down which field texts and stored JSON values count as 32-bit whole numbers. Parse gives an
 * empty optional for any text in the table that is not one, and FromStored is held to matching
 * rules for JSON values.
 */
#include <gtest/gtest.h>

#include "account/WholeNumber.h"

TEST(WholeNumber, FieldTextsAreDecimalDigitsWithAnOptionalSignAndBlanksAround) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> number;
    };
    // Both ends of the range are accepted and one step beyond either gives no number. The lowest
    // is written as a subtraction because 2147483648 does not fit an int before the minus applies.
    for (const Case& c : {Case{"12", 12},
                          Case{" 12\t", 12},
                          Case{"+7", 7},
                          Case{"-3", -3},
                          Case{"007", 7},
                          Case{"2147483647", 2147483647},
                          Case{"-2147483648", -2147483647 - 1},
                          Case{"2147483648", std::nullopt},
                          Case{"-2147483649", std::nullopt},
                          Case{"", std::nullopt},
                          Case{"  ", std::nullopt},
                          Case{"+", std::nullopt},
                          Case{"-", std::nullopt},
                          Case{"+-1", std::nullopt},
                          Case{"--1", std::nullopt},
                          Case{"1 2", std::nullopt},
                          Case{"12a", std::nullopt},
                          Case{"1,000", std::nullopt},
                          Case{"1e3", std::nullopt},
                          Case{"12.0", std::nullopt},
                          Case{"0x1F", std::nullopt},
                          Case{"\xd9\xa1", std::nullopt} /* ARABIC-INDIC DIGIT ONE */}) {
        EXPECT_EQ(WholeNumber::Parse(c.text), c.number) << '"' << c.text << '"';
    }
}

TEST(WholeNumber, StoredValuesAreReadThroughTheirTextForm) {
    using services::Json;
    struct Case {
        Json value;
        std::optional<std::int32_t> number;
    };
    // Cut to 32 bits, 4294967296 would turn into 0 and 18446744073709551615 into -1, so both must
    // give nothing. A double counts when its value is whole and in range: 12.0 does, 12.5 and 1e10
    // do not.
    for (const Case& c : {Case{12, 12}, Case{-5, -5}, Case{Json(4294967296LL), std::nullopt},
                          Case{Json(18446744073709551615ULL), std::nullopt}, Case{12.0, 12},
                          Case{12.5, std::nullopt}, Case{1e10, std::nullopt}, Case{"34", 34},
                          Case{" -1 ", -1}, Case{"x", std::nullopt}, Case{true, std::nullopt},
                          Case{Json(), std::nullopt}, Case{Json::object({{"a", 1}}), std::nullopt}}) {
        EXPECT_EQ(WholeNumber::FromStored(c.value), c.number) << c.value.dump();
    }
}
