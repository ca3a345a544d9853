/*
 * Turns a deal's seed into a short code and back. Encode writes the seed in base 31, most
 * significant digit first, and appends a check character that brings the weighted sum of the whole
 * code to 0 modulo 31. Decode trims and validates the text, tests that same sum and only then
 * rebuilds the seed.
 */
#include "dealcode/DealCode.h"

#include <cctype>

namespace {
constexpr int kBase = static_cast<int>(DealCode::kAlphabet.size());
// 8 x 4 = 32 = 1 modulo 31: the check character's weight, 8, times this is 1.
constexpr int kInverseOfCheckWeight = 4;

// Character i (from 0) weighs i + 1: distinct, non-zero weights modulo a prime.
int WeightedSum(const int* digits, std::size_t count) {
    // Reduced at each step, the sum stays within 0 to 30, which CheckDigit needs for its
    // subtraction. One wrong character, or two swapped unequal ones, always changes it.
    int sum = 0;
    for (std::size_t i = 0; i < count; ++i) sum = (sum + static_cast<int>(i + 1) * digits[i]) % kBase;
    return sum;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }
}  // namespace

static_assert(DealCode::kAlphabet.size() == 31, "the check rests on a prime number of symbols");
// Ties the inverse to the code length, since the last character weighs kLength; changing the
// length needs a new inverse.
static_assert(DealCode::kLength * kInverseOfCheckWeight % 31 == 1);

int DealCode::CheckDigit(const int (&digits)[kDigits]) {
    // A sum of 7 gives (31 - 7) * 4 % 31 = 3, and 7 + 8 * 3 = 31, which is 0 modulo 31.
    return (kBase - WeightedSum(digits, kDigits)) * kInverseOfCheckWeight % kBase;
}

std::string DealCode::Encode(std::uint64_t seed) {
    int digits[kDigits];
    // Seeds that differ by a multiple of kSeeds share a code, and Decode returns the reduced seed.
    seed %= kSeeds;
    for (std::size_t i = kDigits; i-- > 0;) {
        digits[i] = static_cast<int>(seed % kBase);
        seed /= kBase;
    }
    std::string code;
    for (int d : digits) code.push_back(kAlphabet[static_cast<std::size_t>(d)]);
    code.push_back(kAlphabet[static_cast<std::size_t>(CheckDigit(digits))]);
    return code;
}

std::optional<std::uint64_t> DealCode::Decode(std::string_view code, std::string& error) {
    const std::string_view text = Trimmed(code);
    // Checked before the loop, which reads exactly kLength characters. Spaces inside the code are
    // not removed and count here.
    if (text.size() != kLength) {
        error = "a deal code has " + std::to_string(kLength) + " characters; " + Quoted(text) + " has " +
                std::to_string(text.size());
        return std::nullopt;
    }
    int digits[kLength];
    for (std::size_t i = 0; i < kLength; ++i) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
        const std::size_t at = kAlphabet.find(c);
        if (at == std::string_view::npos) {
            error = Quoted(text.substr(i, 1)) +
                    " is no deal code character (they are 2 to 9 and the letters "
                    "but I, L and O)";
            return std::nullopt;
        }
        digits[i] = static_cast<int>(at);
    }
    if (WeightedSum(digits, kLength) != 0) {
        error = Quoted(text) + " is no deal code: a character is mistyped";
        return std::nullopt;
    }
    std::uint64_t seed = 0;
    // Reverses Encode's divisions: final digits 1 and 2 after zeros give 1 * 31 + 2 = 33. The
    // check digit is left out.
    for (std::size_t i = 0; i < kDigits; ++i) seed = seed * kBase + static_cast<std::uint64_t>(digits[i]);
    return seed;
}
