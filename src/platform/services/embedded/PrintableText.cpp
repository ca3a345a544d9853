#include "platform/services/embedded/PrintableText.h"

namespace services {
namespace {
// Where to cut `text` at most `limit` bytes in without splitting a UTF-8 character.
std::size_t CharacterBoundary(std::string_view text, std::size_t limit) {
    if (limit >= text.size()) return text.size();
    while (limit > 0 && (static_cast<unsigned char>(text[limit]) & 0xC0) == 0x80) --limit;
    return limit;
}
}  // namespace

std::string PrintableText::Of(std::string_view text, std::size_t cap, char replacement) {
    std::string printable;
    for (char c : text.substr(0, CharacterBoundary(text, cap))) {
        auto u = static_cast<unsigned char>(c);
        printable += (u < 0x20 || u == 0x7f) ? replacement : c;
    }
    if (text.size() > cap) printable += "...";
    return printable;
}

}  // namespace services
