#include "platform/services/embedded/PrintableText.h"

namespace services {

std::string PrintableText::Of(std::string_view text, std::size_t cap, char replacement) {
    std::string printable;
    for (char c : text.substr(0, cap)) {
        auto u = static_cast<unsigned char>(c);
        printable += (u < 0x20 || u == 0x7f) ? replacement : c;
    }
    if (text.size() > cap) printable += "...";
    return printable;
}

}  // namespace services
