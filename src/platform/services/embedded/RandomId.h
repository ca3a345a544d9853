#pragma once
// Unguessable identifiers from the system's secure random source.

#include <cstddef>
#include <string>

namespace services {

class RandomId {
  public:
    // `length` characters from A-Z, a-z and 0-9 (the form of account ids).
    static std::string Alphanumeric(std::size_t length);
    // `length` decimal digits, the first not 0 (the form of Google account ids).
    static std::string Digits(std::size_t length);
};

}  // namespace services
