#pragma once
// Base64url without padding, the encoding of JSON Web Tokens and of OAuth's PKCE values.

#include <cstddef>
#include <optional>
#include <string>

namespace services {

class Base64Url {
  public:
    static std::string Encode(const unsigned char* data, std::size_t size);
    static std::string Encode(const std::string& bytes);
    // The bytes of the text; nothing when it is no base64url.
    static std::optional<std::string> Decode(const std::string& text);
};

}  // namespace services
