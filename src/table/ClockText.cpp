/*
 * Splits a time into minutes and seconds and pads each to two digits: 125.7 seconds give 2 and 5,
 * shown as "02:05".
 */
#include "table/ClockText.h"

#include <cmath>

float ClockText::Minutes(float seconds) { return std::trunc(seconds / 60.0f); }

float ClockText::Seconds(float seconds) { return std::trunc(std::fmod(seconds, 60.0f)); }

std::string ClockText::Format(float minutes, float seconds) {
    return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

std::string ClockText::TwoDigits(float whole) {
    std::string digits = std::to_string(std::llround(whole));
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return digits;
}
