/*
 * Hands over to SolveCommand when the first argument is "solve"; otherwise parses the options and
 * runs the App, whose result becomes the exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/SolveCommand.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The word itself is dropped before the rest are passed on.
    if (!args.empty() && args.front() == "solve")
        return SolveCommand::Run({args.begin() + 1, args.end()}, std::cout, std::cerr);
    std::string error;
    auto options = CommandLine::Parse(args, error);
    if (!options) {
        std::cerr << "solitaire: " << error << "\n" << CommandLine::Usage();
        return 2;
    }
    return App(std::move(*options)).Run();
}
