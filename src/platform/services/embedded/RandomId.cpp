/*
 * Builds random strings one character at a time from a given alphabet, with a separate alphabet
 * for the first character. A length of 0 gives an empty string.
 */
#include "platform/services/embedded/RandomId.h"

#include <sodium.h>

#include <string_view>

#include "platform/services/embedded/Sodium.h"

namespace services {

namespace {

std::string Draw(std::size_t length, std::string_view alphabet, std::string_view first) {
    Sodium::Init();
    std::string id;
    id.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        std::string_view from = i == 0 ? first : alphabet;
        // randombytes_uniform gives 0 to size - 1 with equal chance; a plain remainder of a random
        // number would favour some characters.
        id += from[randombytes_uniform(static_cast<std::uint32_t>(from.size()))];
    }
    return id;
}

}  // namespace

std::string RandomId::Alphanumeric(std::size_t length) {
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    return Draw(length, kAlphabet, kAlphabet);
}

std::string RandomId::Digits(std::size_t length) { return Draw(length, "0123456789", "123456789"); }

}  // namespace services
