#pragma once
// The time from a click on "Play without an account" to the table's first drawn frame, in the game's
// window as a player sees it. The game starts on its sign-in screen and is left until its window has
// fallen idle; the pointer then moves onto the button and presses and releases it through the X
// server's test extension, and the window is read back until the table's felt shows where the sign-in
// screen was plain. Beside it, the same sign-in played headless: the scene's own work, with no window
// and no sleep.

#include <filesystem>
#include <string>
#include <vector>

namespace window_bench {

class ClickToTable {
  public:
    // Milliseconds from the release of the button to the table's first frame in the window; the game's
    // command line starts it on the sign-in screen. Throws std::runtime_error when no window or no
    // table shows.
    static double WindowMilliseconds(const std::vector<std::string>& game);
    // Milliseconds from the same press to the table's first frame, headless: the game plays a script
    // that signs in and waits for the services, between two dumps.
    static double HeadlessMilliseconds(std::vector<std::string> game, const std::filesystem::path& directory);
};

}  // namespace window_bench
