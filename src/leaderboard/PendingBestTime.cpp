/*
 * Stores one float per player under a prefixed preference key. Keep can only lower it, Settle
 * deletes it, and both save at once when they change something.
 */
#include "leaderboard/PendingBestTime.h"

#include "platform/engine/Prefs.h"

std::string PendingBestTime::Key(const std::string& playerKey) { return "pendingbesttime." + playerKey; }

std::optional<float> PendingBestTime::Get(const std::string& playerKey) const {
    if (!prefs_.HasKey(Key(playerKey))) return std::nullopt;
    return prefs_.GetFloat(Key(playerKey));
}

void PendingBestTime::Keep(const std::string& playerKey, float time) {
    std::optional<float> kept = Get(playerKey);
    if (kept && *kept <= time) return;
    prefs_.SetFloat(Key(playerKey), time);
    prefs_.Save();
}

void PendingBestTime::Settle(const std::string& playerKey, float onServer) {
    std::optional<float> kept = Get(playerKey);
    // A kept 80 stays against 83.47 on the server, as it still has to go up; an equal time is
    // dropped.
    if (!kept || *kept < onServer) return;
    prefs_.DeleteKey(Key(playerKey));
    prefs_.Save();
}
