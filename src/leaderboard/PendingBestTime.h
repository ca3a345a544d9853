#pragma once
// A best time the leaderboard could not take (offline, a server error), kept in the stored preferences
// per player until an upload of it, or of a better one, succeeds. Kept at once, so that a quit or a
// crash loses nothing.

#include <optional>
#include <string>

namespace engine {
class Prefs;
}

class PendingBestTime {
  public:
    explicit PendingBestTime(engine::Prefs& prefs) : prefs_(prefs) {}

    // The time kept for the player with this key, if any.
    std::optional<float> Get(const std::string& playerKey) const;
    // Keeps `time` unless a better one is kept already.
    void Keep(const std::string& playerKey, float time);
    // Forgets the kept time when it is no better than `onServer`, the time the leaderboard now holds.
    void Settle(const std::string& playerKey, float onServer);

  private:
    static std::string Key(const std::string& playerKey);

    engine::Prefs& prefs_;
};
