/*
 * Splits path text into validated keys and joins them again. Parse runs each non-empty piece
 * through ValidateKey, which can also be called directly for a single key; a violation throws
 * std::invalid_argument.
 */
#include "platform/services/DatabasePath.h"

#include <stdexcept>

namespace services {

namespace {

constexpr std::size_t kMaxKeyBytes = 768;
constexpr std::size_t kMaxKeys = 32;
constexpr std::size_t kMaxPathBytes = 768;

// Bytes from 0x80 up pass, so UTF-8 letters are allowed; taking the byte as unsigned keeps them
// from counting as negative and falling below 0x20.
bool IsForbidden(unsigned char c) {
    return c < 0x20 || c == 0x7f || c == '.' || c == '#' || c == '$' || c == '[' || c == ']' || c == '/';
}

}  // namespace

void DatabasePath::ValidateKey(std::string_view key) {
    if (key.empty()) throw std::invalid_argument("A database key must not be empty");
    if (key.size() > kMaxKeyBytes) throw std::invalid_argument("A database key is longer than 768 bytes");
    for (char c : key) {
        if (IsForbidden(static_cast<unsigned char>(c))) {
            throw std::invalid_argument(
                "The database key \"" + std::string(key) +
                "\" holds a character that keys may not hold (. # $ [ ] / or a control)");
        }
    }
}

DatabasePath DatabasePath::Parse(std::string_view text) {
    // The raw text is measured, so surplus slashes count towards the limit too.
    if (text.size() > kMaxPathBytes) throw std::invalid_argument("A database path is longer than 768 bytes");
    DatabasePath path;
    std::size_t start = 0;
    // For "a//b/" the pieces are "a", "", "b" and "", and the empty ones are skipped. The last
    // round starts at the text's size, where substr still gives an empty piece; one further it
    // would throw.
    while (start <= text.size()) {
        std::size_t end = text.find('/', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view key = text.substr(start, end - start);
        if (!key.empty()) {
            ValidateKey(key);
            if (path.keys_.size() == kMaxKeys)
                throw std::invalid_argument("A database path has more than 32 keys");
            path.keys_.emplace_back(key);
        }
        start = end + 1;
    }
    return path;
}

std::string DatabasePath::ToString() const {
    std::string text;
    for (const std::string& key : keys_) {
        if (!text.empty()) text += '/';
        text += key;
    }
    return text;
}

}  // namespace services
