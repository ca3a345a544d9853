/*
 * Checks the UTF-8 helpers: Clean filters a string down to valid, printable characters, while
 * Count, Next and Previous step over whole ones by byte offset.
 */
#include <gtest/gtest.h>

#include "platform/ui/Utf8.h"

using engine::Utf8;

TEST(Utf8, CleanKeepsEveryValidCharacterAndDropsBrokenBytesAndControls) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Some literals are split because a hex escape takes in every hex digit after it: "\x7fe"
    // would be a single escape. In the last case the unfinished sequence is dropped but the "a"
    // that interrupts it is kept.
    for (const Case& c :
         {Case{"plain", "plain"},
          Case{"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},
          Case{"a\nb\tc\rd\x7f"
               "e",
               "abcde"},
          Case{"x\xc2\x85y", "xy"} /* C1 control NEL */,
          Case{"a\x80"
               "b",
               "ab"} /* stray continuation */,
          Case{"a\xc3", "a"} /* cut short */, Case{"\xc0\xaf", ""} /* overlong slash */,
          Case{"\xe0\x80\xaf", ""}, Case{"\xed\xa0\x80", ""} /* surrogate */,
          Case{"\xf4\x90\x80\x80", ""} /* beyond U+10FFFF */,
          Case{"\xe2\x82"
               "a",
               "a"}}) {
        EXPECT_EQ(Utf8::Clean(c.in), c.out) << c.in;
    }
}

TEST(Utf8, StepsGoByWholeCharacters) {
    const std::string text = "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80";  // a é € 😀: 1, 2, 3 and 4 bytes
    EXPECT_EQ(Utf8::Count(text), 4u);
    std::vector<std::size_t> forward;
    // The characters start at bytes 0, 1, 3 and 6 of 10, and Next returns 10 after the last, which
    // ends the loop.
    for (std::size_t at = 0; at < text.size(); at = Utf8::Next(text, at)) forward.push_back(at);
    EXPECT_EQ(forward, (std::vector<std::size_t>{0, 1, 3, 6}));
    EXPECT_EQ(Utf8::Previous(text, text.size()), 6u);
    EXPECT_EQ(Utf8::Previous(text, 6), 3u);
    EXPECT_EQ(Utf8::Previous(text, 1), 0u);
    // Both ends hold still: Previous stays at 0 and Next at the size, so callers need no check of
    // their own there.
    EXPECT_EQ(Utf8::Previous(text, 0), 0u);
    EXPECT_EQ(Utf8::Next(text, text.size()), text.size());
    EXPECT_EQ(Utf8::Previous(text, 99), 6u) << "clamped";
}
