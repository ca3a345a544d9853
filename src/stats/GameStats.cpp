/*
 * Keeps running totals over finished games and converts them to and from JSON. Record folds one
 * game into the totals and a bounded list of the latest ones, while the win rate and average time
 * are worked out from the totals on demand. FromJson reads back the keys ToJson writes, so the two
 * must change together.
 */
#include "stats/GameStats.h"

#include <algorithm>
#include <string>

void GameStats::Record(const PlayedGame& game, int moves) {
    ++played;
    totalMoves += moves;
    if (game.won) {
        ++won;
        // The streak grows before the comparison, so a win at 4 with a best of 4 makes both 5.
        bestStreak = std::max(bestStreak, ++currentStreak);
        // A bestTime of 0 stands for no win yet, so the first win sets it whatever its length.
        if (bestTime == 0 || game.seconds < bestTime) bestTime = game.seconds;
        totalWinningTime += game.seconds;
    } else {
        currentStreak = 0;
    }
    recent.push_back(game);
    // Each call adds one game, so dropping the oldest one is enough to hold the bound.
    if (recent.size() > kRecentGames) recent.pop_front();
}

float GameStats::WinRate() const {
    return played == 0 ? 0 : static_cast<float>(won) / static_cast<float>(played);
}

// Only wins add to totalWinningTime, hence the division by won, not played.
float GameStats::AverageTime() const { return won == 0 ? 0 : totalWinningTime / static_cast<float>(won); }

nlohmann::ordered_json GameStats::ToJson() const {
    nlohmann::ordered_json games = nlohmann::ordered_json::array();
    for (const PlayedGame& game : recent) games.push_back({{"seconds", game.seconds}, {"won", game.won}});
    return {{"played", played},         {"won", won},           {"currentStreak", currentStreak},
            {"bestStreak", bestStreak}, {"bestTime", bestTime}, {"totalWinningTime", totalWinningTime},
            {"totalMoves", totalMoves}, {"recent", games},      {"lastCounted", lastCounted}};
}

GameStats GameStats::FromJson(const nlohmann::json& json) {
    GameStats stats;
    // at() throws when a key is missing, so these figures are mandatory.
    json.at("played").get_to(stats.played);
    json.at("won").get_to(stats.won);
    json.at("currentStreak").get_to(stats.currentStreak);
    json.at("bestStreak").get_to(stats.bestStreak);
    json.at("bestTime").get_to(stats.bestTime);
    json.at("totalWinningTime").get_to(stats.totalWinningTime);
    json.at("totalMoves").get_to(stats.totalMoves);
    // Older files have none.
    stats.lastCounted = json.value("lastCounted", std::uint64_t{0});
    for (const nlohmann::json& game : json.at("recent"))
        stats.recent.push_back({game.at("seconds").get<float>(), game.at("won").get<bool>()});
    // Figures that cannot come from any series of games mean the file was damaged.
    const bool consistent =
        stats.played >= 0 && stats.won >= 0 && stats.won <= stats.played && stats.currentStreak >= 0 &&
        stats.currentStreak <= stats.bestStreak && stats.bestStreak <= stats.won && stats.bestTime >= 0 &&
        stats.totalWinningTime >= 0 && stats.totalMoves >= 0 && stats.recent.size() <= kRecentGames &&
        stats.recent.size() <= static_cast<std::size_t>(stats.played);
    if (!consistent) throw nlohmann::json::other_error::create(501, "inconsistent figures", &json);
    return stats;
}
