#pragma once
// The e-mail addresses the authentication accepts, and the one form in which it stores and compares them.

#include <optional>
#include <string>
#include <string_view>

namespace services {

class EmailAddress {
  public:
    // The address in stored form (trimmed, lower case), or nothing when it is not a plausible address:
    // one "@", a non-empty local part, a domain of dot-separated labels with at least one dot, no blanks
    // or control characters, at most 254 bytes.
    static std::optional<std::string> Normalize(std::string_view text);
};

}  // namespace services
