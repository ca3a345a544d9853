// A whole game, from the deal to the win, played through scripted gestures alone: taps on the stock,
// taps on cards, drags onto piles. The planner reads each dump and chooses the next gesture; the game's
// own auto-finisher puts the last cards home. The same script then wins in the program itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/Planner.h"
#include "support/PlaySession.h"
#include "support/TableCheck.h"
#include "support/TempDir.h"

using Json = nlohmann::ordered_json;
using test_support::PlaySession;

namespace {
constexpr int kMoveLimit = 600;
// A deal the planner wins (found by playing seeds 1 to 60: it wins about a third of them).
constexpr std::uint64_t kWinnableSeed = 2;

struct Game {
    std::vector<std::string> script;
    Json handover;  // the table when the auto-finisher took over
    Json last;
    std::vector<std::string> log;  // every log line of the game, as the dumps showed them
};

int CardsHome(const Json& state) {
    int home = 0;
    for (const auto& f : state["foundations"]) home += f["value"].get<int>();
    return home;
}

bool AllHome(const Json& state) {
    for (const auto& f : state["foundations"])
        if (f["value"] != 13) return false;
    return true;
}

Game PlayOut(std::uint64_t seed) {
    PlaySession session(seed);
    test_support::Planner planner;
    Game game;
    auto run = [&](const std::string& line) {
        game.script.push_back(line);
        std::string error = session.Run(line);
        EXPECT_EQ(error, "") << line;
    };
    // The log keeps only its latest lines; each dump holds those since the one before.
    auto dump = [&] {
        Json state = session.State();
        EXPECT_EQ(state["logMissed"], 0);
        for (const Json& entry : state["log"]) game.log.push_back(entry["text"]);
        return state;
    };
    run("wait 2");
    for (int moves = 0; moves < kMoveLimit; ++moves) {
        const Json state = dump();
        if (state["gameOver"].get<bool>()) {
            game.handover = state;
            break;
        }
        const std::string next = planner.Next(state);
        if (next.empty()) break;
        run(next);
        run("wait 0.9");
        for (const std::string& problem : test_support::CheckTable(session.game))
            ADD_FAILURE() << next << ": " << problem;
    }
    run("wait 15");
    game.last = dump();
    return game;
}

// The program's output for a script: the last line of standard output, parsed.
Json RunProgram(const std::vector<std::string>& script, std::uint64_t seed) {
    test_support::TempDir dir;
    const auto file = dir.path() / "game.script";
    std::ofstream(file) << [&] {
        std::string text;
        for (const std::string& line : script) text += line + "\n";
        return text + "dump\n";
    }();
    const std::string command = std::string(SOLITAIRE_BINARY) + " --headless --scene 1 --seed " +
                                std::to_string(seed) + " --data-dir " + (dir.path() / "data").string() +
                                " --script " + file.string() + " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string line, last;
    std::vector<char> buffer(1 << 20);
    while (pipe && std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get())) {
        line += buffer.data();
        if (line.empty() || line.back() != '\n') continue;
        last = line;
        line.clear();
    }
    return last.empty() ? Json() : Json::parse(last);
}
}  // namespace

TEST(EndToEnd, ScriptedGesturesWinADealAndTheAutoFinisherPutsTheLastCardHome) {
    Game game = PlayOut(kWinnableSeed);
    const Json& end = game.last;
    ASSERT_TRUE(AllHome(end)) << "foundations " << end["foundations"].dump();
    EXPECT_TRUE(end["gameOver"].get<bool>()) << "the auto-finisher ran";
    EXPECT_TRUE(end["columns"] == Json::parse(R"([[],[],[],[],[],[],[]])"));
    EXPECT_TRUE(end["deck"].empty());
    EXPECT_TRUE(end["waste"].empty());
    EXPECT_EQ(end["cardObjects"], 52);
    EXPECT_EQ(end["HMoveCount"].get<std::size_t>(), end["history"].size());

    // The planner stopped when the auto-finisher took over; the finisher brought the rest home, one
    // recorded move per card, and its last move won.
    ASSERT_TRUE(game.handover.is_object()) << "the auto-finisher never started";
    const int finished = 52 - CardsHome(game.handover);
    EXPECT_GT(finished, 0);
    EXPECT_EQ(end["history"].size(), game.handover["history"].size() + static_cast<std::size_t>(finished));
    EXPECT_EQ(std::count(game.log.begin(), game.log.end(), "You have won!"), 1);

    for (const std::string& line : game.script) {
        const bool known =
            line.rfind("wait", 0) == 0 || line.rfind("tap ", 0) == 0 || line.rfind("drag ", 0) == 0;
        EXPECT_TRUE(known) << line << ": only taps, drags and waits";
    }

    {
        std::ofstream o("/tmp/win-seed2.script");
        for (auto& l : game.script) o << l << "\n";
    }
    const Json replay = RunProgram(game.script, kWinnableSeed);
    ASSERT_FALSE(replay.is_null()) << "the program printed no dump";
    EXPECT_TRUE(AllHome(replay)) << "the program wins the same deal with the same script";
    EXPECT_EQ(replay["won"], true);
    EXPECT_EQ(replay["timeText"], "Time: " + replay["clock"].get<std::string>());
    EXPECT_EQ(replay["history"], end["history"]);
    EXPECT_EQ(replay["clickHistory"], end["clickHistory"]);
}
