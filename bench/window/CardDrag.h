#pragma once
// A card dragged round the table in the game's window for a few seconds, and the CPU the game used
// meanwhile. The game plays a script in its window at real time: it lets the deal finish, prints a
// dump, holds the face-up card of the first column and moves it one step a frame along a circle,
// lets go and prints a dump again; the two dumps mark the span measured.

#include <filesystem>
#include <string>
#include <vector>

namespace window_bench {

class CardDrag {
  public:
    // The script for a drag of this many seconds.
    static std::string Script(double seconds);
    // Runs the game (its command line without the script) with the script written into `directory`;
    // returns the game's CPU over the drag in percent of one core. Throws std::runtime_error when the
    // game does not play the script through.
    static double CpuPercent(std::vector<std::string> game, const std::filesystem::path& directory,
                             double seconds);
};

}  // namespace window_bench
