/*
 * Wraps libsodium's base64 functions, with Sodium::Init called before each use, and fits the
 * string sizes to what they write.
 */
#include "platform/services/embedded/Base64Url.h"

#include <sodium.h>

#include "platform/services/embedded/Sodium.h"

namespace services {

// The computed length includes a terminating zero: 3 bytes need 4 characters, so 5 are reserved
// and the last is dropped.
std::string Base64Url::Encode(const unsigned char* data, std::size_t size) {
    Sodium::Init();
    std::string text(sodium_base64_encoded_len(size, sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
    sodium_bin2base64(text.data(), text.size(), data, size, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    text.pop_back();  // the terminating zero
    return text;
}

std::string Base64Url::Encode(const std::string& bytes) {
    return Encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::optional<std::string> Base64Url::Decode(const std::string& text) {
    Sodium::Init();
    // The text's length is always room enough, since 4 characters give 3 bytes; the real length is
    // set afterwards.
    std::string bytes(text.size(), '\0');
    std::size_t length = 0;
    // With no end pointer passed, libsodium fails on trailing characters it cannot decode.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                          text.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0) {
        return std::nullopt;
    }
    bytes.resize(length);
    return bytes;
}

}  // namespace services
