#pragma once
// UTF-8 helpers for editable text. Text that went through Clean is valid UTF-8, so the caret moves by whole
// characters (code points) and never splits one.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
  public:
    // The text with invalid byte sequences (stray or truncated bytes, overlong forms, surrogates) and
    // control characters (line breaks and tabs among them) left out: what a one-line field may hold.
    static std::string Clean(std::string_view text);
    // The byte offset of the character before / after the one at `at` (clamped to the text).
    static std::size_t Previous(std::string_view text, std::size_t at);
    static std::size_t Next(std::string_view text, std::size_t at);
    // The number of characters (code points).
    static std::size_t Count(std::string_view text);
};

}  // namespace engine
