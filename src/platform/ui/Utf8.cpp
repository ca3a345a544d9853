/*
 * Validates UTF-8 and steps through it by character. Clean runs each sequence through Decode and
 * copies the valid ones that are not control characters. Previous, Next and Count look only at
 * continuation bytes, so they depend on text that Clean has already passed.
 */
#include "platform/ui/Utf8.h"

namespace engine {

namespace {
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid sequence at `at` and its code point, or 0 when the bytes there are not one.
std::size_t Decode(std::string_view text, std::size_t at, char32_t& codePoint) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    unsigned char lead = byte(0);
    std::size_t length = lead < 0x80             ? 1
                         : (lead & 0xE0) == 0xC0 ? 2
                         : (lead & 0xF0) == 0xE0 ? 3
                         : (lead & 0xF8) == 0xF0 ? 4
                                                 : 0;
    if (length == 0 || at + length > text.size()) return 0;
    // The shift leaves the lead byte's payload bits: for length 3 the mask is 0x0F, so E2 80 A2
    // grows from 2 to 0x80 to 0x2022.
    codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(byte(i))) return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    // The smallest code point that needs each length. C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    bool overlong = codePoint < kSmallest[length];
    bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return overlong || surrogate || codePoint > 0x10FFFF ? 0 : length;
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }
}  // namespace

std::string Utf8::Clean(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t codePoint = 0;
        std::size_t length = Decode(text, i, codePoint);
        if (length == 0) {
            // Only one byte is dropped, so a good character after a broken lead survives: C3 41
            // loses C3 and keeps 41.
            ++i;
            continue;
        }
        if (!IsControl(codePoint)) clean.append(text.substr(i, length));
        i += length;
    }
    return clean;
}

std::size_t Utf8::Previous(std::string_view text, std::size_t at) {
    if (at > text.size()) at = text.size();
    if (at == 0) return 0;
    // Steps back at least one byte, then on to a lead byte: in 61 E2 80 A2, offset 4 passes 3 and
    // 2 and returns 1.
    --at;
    while (at > 0 && IsContinuation(static_cast<unsigned char>(text[at]))) --at;
    return at;
}

std::size_t Utf8::Next(std::string_view text, std::size_t at) {
    if (at >= text.size()) return text.size();
    ++at;
    while (at < text.size() && IsContinuation(static_cast<unsigned char>(text[at]))) ++at;
    return at;
}

std::size_t Utf8::Count(std::string_view text) {
    std::size_t count = 0;
    // A valid character has exactly one byte that is not a continuation, so E2 80 A2 adds 1.
    for (char c : text) count += !IsContinuation(static_cast<unsigned char>(c));
    return count;
}

}  // namespace engine
