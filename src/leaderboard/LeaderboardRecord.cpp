/*
 * Turns one database child into a checked record: the JSON reader fills the visited members, then
 * the time is tested and converted, so a returned record has a positive finite time.
 */
#include "leaderboard/LeaderboardRecord.h"

#include "leaderboard/LeaderboardTime.h"
#include "platform/engine/JsonRecord.h"

std::optional<LeaderboardRecord> LeaderboardRecord::Read(const services::DataSnapshot& child,
                                                         std::string& error) {
    std::optional<LeaderboardRecord> record =
        engine::JsonRecord::FromValue<LeaderboardRecord>(child.Value(), error);
    if (!record) return std::nullopt;
    if (!LeaderboardTime::IsTime(record->kullanicizaman)) {
        error = "member kullanicizaman is not a positive time";
        return std::nullopt;
    }
    std::optional<long long> milliseconds = LeaderboardTime::Milliseconds(record->kullanicizaman);
    if (!milliseconds) {
        error = "member kullanicizaman is too large for a time";
        return std::nullopt;
    }
    // Derived here because Fields does not visit milliseconds; 1e17 seconds passes IsTime but has
    // already been turned away above.
    record->milliseconds = *milliseconds;
    return record;
}
