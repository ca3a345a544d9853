#pragma once
// The game scene played in-process through scripted play: the same commands as the program's headless
// mode (tap, drag, press/move/release, wait, frames, dump, button, type, key), the same pointer and
// keyboard paths, the same dump.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/AccountCommands.h"
#include "app/ButtonCommand.h"
#include "app/ScriptPlayer.h"
#include "app/StateDump.h"
#include "platform/headless/HeadlessDriver.h"
#include "support/GameSceneEngine.h"
#include "support/Printers.h"

namespace test_support {

class PlaySession {
  public:
    // With a data directory the preferences and the statistics are kept there across new games.
    explicit PlaySession(std::uint64_t seed = 12345, std::filesystem::path dataDir = {},
                         engine::FileWriter::WriteFile writeFile = {})
        : game(seed, {}, std::move(dataDir), std::move(writeFile)) {
        AccountCommands::Register(player, game.engine(), ButtonCommand(game.engine()));
    }
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // Runs one script line; returns its error text, or "". Every line is kept in `script`, so that a
    // failing game can be replayed by the program from its seed.
    std::string Run(const std::string& line) {
        script += line + "\n";
        return player.Execute(line);
    }
    // Runs lines, failing the test for each that goes wrong.
    void Play(std::initializer_list<std::string> lines) {
        for (const std::string& line : lines)
            if (std::string error = Run(line); !error.empty()) ADD_FAILURE() << line << ": " << error;
    }
    nlohmann::ordered_json State() { return dump.State(); }
    // Starts the scene and runs until the deal is over.
    void Deal() { game.StartAndDeal(); }

    Solitaire& table() { return game.table(); }
    UserInput& input() { return game.input(); }
    engine::GameObject* Find(const std::string& name) { return game.scene().Find(name); }

    std::string script;
    GameSceneEngine game;
    engine::HeadlessDriver driver{game.engine()};
    StateDump dump{game.engine(), nullptr};
    std::ostringstream out, err;
    ScriptPlayer player{game.engine(), driver, [this] { return dump.Line(); }, out, err};
};

}  // namespace test_support
