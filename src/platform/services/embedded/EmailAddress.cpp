/*
 * Turns typed text into one fixed spelling of an e-mail address, or into nothing. Normalize trims,
 * bounds and lower-cases the text, then splits it at its only "@" and lets ValidDomain judge what
 * follows.
 */
#include "platform/services/embedded/EmailAddress.h"

#include <algorithm>

namespace services {

namespace {

constexpr std::size_t kMaxLength = 254;

bool ValidDomain(std::string_view domain) {
    if (domain.find('.') == std::string_view::npos) return false;
    std::size_t start = 0;
    // The bound is inclusive so that a trailing dot is caught: for "a.b." start reaches 4, the
    // size, the label there is empty and the domain is refused.
    while (start <= domain.size()) {
        std::size_t end = std::min(domain.find('.', start), domain.size());
        std::string_view label = domain.substr(start, end - start);
        if (label.empty() || label.front() == '-' || label.back() == '-') return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

std::optional<std::string> EmailAddress::Normalize(std::string_view text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    if (text.size() > kMaxLength) return std::nullopt;
    std::string address;
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return std::nullopt;
        address += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    std::size_t at = address.find('@');
    if (at == 0 || at == std::string::npos || address.find('@', at + 1) != std::string::npos)
        return std::nullopt;
    if (!ValidDomain(std::string_view(address).substr(at + 1))) return std::nullopt;
    return address;
}

}  // namespace services
