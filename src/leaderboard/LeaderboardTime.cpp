/*
 * Checks a time in float seconds, converts it to whole milliseconds, and writes either form as
 * text. Text works on the integer count, PlainDecimal on the float itself.
 */
#include "leaderboard/LeaderboardTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// Below 2^63, so that the conversion to long long is defined.
constexpr double kMaxMilliseconds = 9.2e18;

// At least `width` digits, the sign before them.
std::string Padded(long long value, int width) {
    char text[32];
    // The printf width counts the sign, so a negative value gets one more: -5 at width 2 becomes
    // -05.
    std::snprintf(text, sizeof text, "%0*lld", value < 0 ? width + 1 : width, value);
    return text;
}
}  // namespace

bool LeaderboardTime::IsTime(float seconds) { return std::isfinite(seconds) && seconds > 0; }

std::optional<long long> LeaderboardTime::Milliseconds(float seconds) {
    const double scaled = static_cast<double>(seconds) * 1000;
    const double rounded = scaled < 0 ? std::ceil(scaled - 0.5) : std::floor(scaled + 0.5);
    if (!std::isfinite(rounded) || std::fabs(rounded) > kMaxMilliseconds) return std::nullopt;
    return static_cast<long long>(rounded);
}

std::string LeaderboardTime::Text(long long milliseconds) {
    // Hours drop out through the remainder: 3725500 gives 62 % 60 = 2 minutes, so the text is
    // 02:05:500.
    const long long minutes = milliseconds / 60000 % 60;
    const long long secondsPart = milliseconds / 1000 % 60;
    const long long millisecondsPart = milliseconds % 1000;
    return Padded(minutes, 2) + ":" + Padded(secondsPart, 2) + ":" + Padded(millisecondsPart, 3);
}

std::string LeaderboardTime::PlainDecimal(float seconds) {
    const double value = seconds;
    char text[64];
    int digits = 1;
    // Tries 1 to 8 significant digits until the text reads back equal; otherwise digits ends at 9,
    // which is enough for any float.
    for (; digits < 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtof(text, nullptr) == seconds) break;
    }
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    // %g turns to exponent form when the exponent reaches the digit count, so 100 at one digit
    // comes out as 1e+02.
    const char* exponent = std::strchr(text, 'e');
    if (!exponent || !std::isfinite(value)) return text;
    // The same digits written out in full: 1e+06 as 1000000, 1e-05 as 0.00001.
    const int decimals = std::max(0, digits - 1 - std::atoi(exponent + 1));
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}
