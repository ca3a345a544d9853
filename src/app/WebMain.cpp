// The browser build's program: the page hands over its options as a command line (index.html makes one
// from the address's query); the game then runs from the page's frames after main() has returned.

#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = CommandLine::Parse(args, error);
    if (!options) {
        std::cerr << "solitaire: " << error << "\n";
        return 2;
    }
    // The page lives on after main(), and so does the game.
    static App app(std::move(*options));
    return app.Run();
}
