// Deal codes: every seed has one that names it back, and a code with one character mistyped (any other
// character in any place, a character left out or added, two neighbours swapped) is refused.

#include <gtest/gtest.h>

#include <string>

#include "dealcode/DealCode.h"

namespace {
constexpr int kSeeds = 10000;

// Seeds spread over the whole range, both ends included.
std::uint64_t SeedNumber(int i) {
    // DealCode::kSeeds is the number of seeds there are, the plain kSeeds the number tried. The
    // added i keeps the seeds from all being multiples of one step, and the last index names the
    // highest seed outright because the rounded-down steps stop short of it.
    return i == kSeeds - 1 ? DealCode::kSeeds - 1
                           : static_cast<std::uint64_t>(i) * (DealCode::kSeeds / kSeeds) + i;
}

// Asks for a reason as well: error starts empty, so a refusal that leaves it so does not count.
bool Refused(const std::string& code) {
    std::string error;
    const bool refused = !DealCode::Decode(code, error).has_value();
    return refused && !error.empty();
}
}  // namespace

TEST(DealCode, EveryCodeNamesItsSeedBack) {
    for (int i = 0; i < kSeeds; ++i) {
        const std::uint64_t seed = SeedNumber(i);
        const std::string code = DealCode::Encode(seed);
        ASSERT_EQ(code.size(), DealCode::kLength);
        ASSERT_EQ(code.find_first_not_of(DealCode::kAlphabet), std::string::npos) << code;
        std::string error;
        // An empty optional equals no seed, so a refused code fails here too and prints its error.
        ASSERT_EQ(DealCode::Decode(code, error), seed) << code << ": " << error;
    }
}

TEST(DealCode, EverySingleTypoIsRefused) {
    // Every other symbol of the alphabet, and the look-alikes it leaves out.
    const std::string typed = std::string(DealCode::kAlphabet) + "01ILO-#";
    for (int i = 0; i < kSeeds; ++i) {
        const std::string code = DealCode::Encode(SeedNumber(i));
        for (std::size_t at = 0; at < code.size(); ++at) {
            for (char c : typed) {
                // Putting the same character back would leave a valid code.
                if (c == code[at]) continue;
                std::string wrong = code;
                wrong[at] = c;
                ASSERT_TRUE(Refused(wrong)) << code << " mistyped as " << wrong;
            }
            std::string shorter = code;
            ASSERT_TRUE(Refused(shorter.erase(at, 1))) << code << " without character " << at;
            std::string longer = code;
            // Doubles the character already there, as a key pressed twice would.
            ASSERT_TRUE(Refused(longer.insert(at, 1, code[at])))
                << code << " with character " << at << " twice";
            // Swapping two equal neighbours gives the code itself, which is rightly accepted, so
            // such pairs are skipped.
            if (at + 1 < code.size() && code[at] != code[at + 1]) {
                std::string swapped = code;
                std::swap(swapped[at], swapped[at + 1]);
                ASSERT_TRUE(Refused(swapped))
                    << code << " with characters " << at << " and " << at + 1 << " swapped";
            }
        }
    }
}

TEST(DealCode, LowerCaseAndSurroundingBlanksReadAsTheCode) {
    const std::string code = DealCode::Encode(123456789);
    std::string lower;
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char c : code) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    std::string error;
    EXPECT_EQ(DealCode::Decode("  " + lower + "\t", error), 123456789u) << error;
}

TEST(DealCode, RefusalsSayWhy) {
    struct Case {
        std::string code;
        std::string says;
    };
    const std::string good = DealCode::Encode(42);
    std::string wrong = good;
    // Takes Y where the code already has X, so the character does change.
    wrong[3] = wrong[3] == 'X' ? 'Y' : 'X';
    // One case for each reason: too short, too long, a character outside the alphabet, and a
    // well-formed code that fails its check.
    for (const Case& c : {Case{"", "has 8 characters"}, Case{good + "2", "has 8 characters"},
                          Case{"O" + good.substr(1), "'O' is no deal code character"},
                          Case{wrong, "a character is mistyped"}}) {
        std::string error;
        EXPECT_FALSE(DealCode::Decode(c.code, error)) << c.code;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.code << ": " << error;
    }
}
