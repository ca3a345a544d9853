#pragma once
// The texts of a leaderboard time: "{0:D2}:{1:D2}:{2:D3}" of minutes (whole hours are not shown),
// seconds and milliseconds, and the plain decimal text of the seconds for the log.

#include <optional>
#include <string>

class LeaderboardTime {
  public:
    // Whether the seconds can be a finishing time: a positive finite number. Anything else in a record
    // or an upload is malformed.
    static bool IsTime(float seconds);
    // The time in whole milliseconds, rounded half away from zero; nothing when it does not fit in a
    // 64-bit count (a record written by someone else may hold any number).
    static std::optional<long long> Milliseconds(float seconds);
    // "01:23:470" for 83470; a negative part keeps its sign, as in "-01:-23:-470".
    static std::string Text(long long milliseconds);
    // The shortest decimal text that reads back as the same float: "83.47", "0.0005", "3725.5".
    static std::string PlainDecimal(float seconds);
};
