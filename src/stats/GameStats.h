#pragma once
// The player's statistics over every game played on this device: what was won, the streaks, the winning
// times and the moves, and the last games' times for the chart. Plain values: StatsKeeper feeds it and
// StatsFile stores it.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <nlohmann/json.hpp>

struct PlayedGame {
    float seconds = 0;  // the clock when the game was left (or won)
    bool won = false;
};

class GameStats {
  public:
    static constexpr std::size_t kRecentGames = 30;

    int played = 0;
    int won = 0;
    int currentStreak = 0;  // wins in a row up to the last game
    int bestStreak = 0;
    float bestTime = 0;          // seconds of the fastest win; 0 before the first win
    float totalWinningTime = 0;  // seconds of every win summed, for the average
    long long totalMoves = 0;
    std::deque<PlayedGame> recent;  // oldest first, at most kRecentGames
    // The game counted last (Solitaire::gameId), so that a resumed game is never counted again; 0: none.
    std::uint64_t lastCounted = 0;

    void Record(const PlayedGame& game, int moves);
    // Won games per game played, 0 to 1; 0 before any game.
    float WinRate() const;
    // Seconds of an average win; 0 before the first win.
    float AverageTime() const;

    // The stored form; FromJson throws nlohmann::json's exceptions on a malformed or inconsistent one.
    nlohmann::ordered_json ToJson() const;
    static GameStats FromJson(const nlohmann::json& json);
};
