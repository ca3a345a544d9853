#pragma once
// Minutes and seconds as the game shows them, "MM:SS": each a whole number with at least two digits, a
// leading zero filling in; longer numbers are written in full (100 minutes 5 seconds: "100:05"). The game
// clock and the best time share it.

#include <string>

class ClockText {
  public:
    // The whole minutes of a time in seconds, fractions cut off toward zero.
    static float Minutes(float seconds);
    // The whole seconds within the minute, fractions cut off toward zero.
    static float Seconds(float seconds);
    static std::string Format(float minutes, float seconds);
    // A whole, non-negative number with at least two digits.
    static std::string TwoDigits(float whole);
};
