#pragma once
// The short code of a deal: eight characters that name the seed the table's shuffle starts from, so that
// a player can pass a deal on and anybody deals exactly that table again, on any machine.
//
// Seven characters carry the seed in base 31 (most significant first) and the eighth is a check
// character. The alphabet leaves out the look-alikes 0, 1, I, L and O; its 31 symbols make the
// weighted sum below a sum modulo a prime, so every single mistyped character (and every swap of two
// neighbours) breaks the check: a mistyped code is refused, never dealt as another table.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class DealCode {
  public:
    static constexpr std::string_view kAlphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
    static constexpr std::size_t kDigits = 7;
    static constexpr std::size_t kLength = kDigits + 1;
    // The number of deal seeds a code can name: 31 to the 7th.
    static constexpr std::uint64_t kSeeds = 27512614111ull;

    // The code of a seed below kSeeds.
    static std::string Encode(std::uint64_t seed);
    // The seed a code names; letters may be lower case and blanks may surround it. On a code that is
    // not one, returns nothing and says why in `error`.
    static std::optional<std::uint64_t> Decode(std::string_view code, std::string& error);

  private:
    // The check character that makes the code's weighted sum 0 modulo 31.
    static int CheckDigit(const int (&digits)[kDigits]);
};
