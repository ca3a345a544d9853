// The game in progress survives the program: killed at any point of a scripted game, the next start
// shows the table as the last completed command left it, with its history, its redo list and its clock,
// and undoing everything then gives the dealt table. A damaged saved game or one of another version is
// kept aside and a new game dealt; a new game, a win or a deal asked for on the command line end the
// saved game, and the statistics count a resumed game once.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/PipedProgram.h"
#include "support/Planner.h"
#include "support/ReadFile.h"
#include "support/TempDir.h"

using test_support::PipedProgram;
using test_support::ReadFile;
using test_support::TempDir;
using Json = nlohmann::ordered_json;

namespace {

// Long enough for every card to come to rest, one on a foundation included.
constexpr const char* kSettle = "wait 1\n";

struct DataDir {
    explicit DataDir(const TempDir& work) : data(work.path() / "data"), errors(work.path() / "stderr.txt") {}
    std::filesystem::path data;
    std::filesystem::path errors;
    PipedProgram Start(std::vector<std::string> options = {}) const {
        options.insert(options.begin(), {"--scene", "1"});
        return PipedProgram(options, data, errors);
    }
};

int Seconds(const Json& clock) {
    const std::string text = clock.get<std::string>();
    return std::stoi(text.substr(0, 2)) * 60 + std::stoi(text.substr(3, 2));
}

// Equal but for the last bits of positions, which a finished tween leaves a rounding away from its end.
bool Same(const Json& a, const Json& b) {
    if (a.is_number_float() || b.is_number_float())
        return a.is_number() && b.is_number() && std::fabs(a.get<double>() - b.get<double>()) < 1e-4;
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!b.contains(it.key()) || !Same(it.value(), b[it.key()])) return false;
        return true;
    }
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!Same(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

// What the dump shows of the game itself: not the engine's clock since the scene loaded, the log, the
// services, nor the game clock, which a kill sets back to its last save.
Json GameOf(Json dump) {
    for (const char* key : {"time", "log", "logMissed", "clock", "ads", "signin", "leaderboard", "screen"})
        dump.erase(key);
    return dump;
}

// Where every card lies and shows, without the draw orders and positions that undo leaves otherwise.
nlohmann::json TableOf(const Json& dump) {
    nlohmann::json cards = nlohmann::json::object();
    for (const auto& [name, card] : dump["cards"].items())
        cards[name] = {card["parent"], card["faceUp"], card["row"], card["top"], card["inDeckPile"]};
    return {dump["columns"], dump["deck"], dump["deckTrips"], dump["waste"], dump["foundations"], cards};
}

// Describes the first difference between two dumps, for a failure message.
std::string FirstDifference(const Json& a, const Json& b) {
    for (auto it = a.begin(); it != a.end(); ++it)
        if (!b.contains(it.key()) || !Same(it.value(), b[it.key()]))
            return it.key() + ": " + it.value().dump().substr(0, 600) +
                   "\n  now: " + (b.contains(it.key()) ? b[it.key()].dump().substr(0, 600) : "(missing)");
    return a.size() == b.size() ? "" : "a key was added";
}

// The next command of a random game: mostly the planner's move, at times an undo or a redo.
std::string NextCommand(test_support::Planner& planner, const Json& state, std::mt19937& random) {
    const int roll = std::uniform_int_distribution<int>(0, 99)(random);
    if (roll < 12) return "button MyUndoThingy";
    if (roll < 20) return "button Redo";
    const std::string move = planner.Next(state);
    return move.empty() ? "tap DeckButton" : move;
}

}  // namespace

TEST(ResumeProgram, KilledAtRandomPointsTheNextStartShowsTheLastCompletedCommand) {
    for (const int seed : {3, 7, 11, 19, 23}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TempDir work;
        const DataDir run(work);
        std::mt19937 random(static_cast<unsigned>(seed));
        const int steps = std::uniform_int_distribution<int>(3, 45)(random);

        PipedProgram game = run.Start({"--seed", std::to_string(seed)});
        // Without the auto-finisher every change comes from a command.
        const Json dealt = game.Dump("button OtomatikBitir\nwait 2\n");
        ASSERT_TRUE(dealt.is_object());
        test_support::Planner planner;
        Json settled = dealt, afterCommand = dealt;
        std::string script;
        for (int step = 0; step < steps && !settled["won"].get<bool>(); ++step) {
            const std::string command = NextCommand(planner, settled, random);
            script += command + "\n";
            afterCommand = game.Dump(command + "\n");
            settled = game.Dump(kSettle);
        }
        game.Kill();

        PipedProgram again = run.Start();
        const Json resumed = again.Dump("frames 2\n");
        ASSERT_TRUE(resumed.is_object()) << ReadFile(run.errors);
        EXPECT_TRUE(Same(GameOf(settled), GameOf(resumed)))
            << "after " << steps << " commands:\n"
            << script << FirstDifference(GameOf(settled), GameOf(resumed));
        // The clock goes on from where the last command left it, not from where the kill found it.
        EXPECT_GE(Seconds(resumed["clock"]), Seconds(afterCommand["clock"]));
        EXPECT_LE(Seconds(resumed["clock"]), Seconds(afterCommand["clock"]) + 1);

        const Json undone = again.Dump("button UltimateUndo\n" + std::string(kSettle));
        EXPECT_EQ(TableOf(undone), TableOf(dealt)) << script;
        EXPECT_EQ(undone["HMoveCount"], 0);
        EXPECT_EQ(again.Finish(), 0);
    }
}

TEST(ResumeProgram, KilledWhileACommandRunsTheNextStartShowsTheGameBeforeOrAfterIt) {
    for (const int seed : {5, 13, 29, 31}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TempDir work, referenceWork;
        const DataDir run(work);
        std::mt19937 random(static_cast<unsigned>(seed));
        const int steps = std::uniform_int_distribution<int>(2, 30)(random);

        PipedProgram game = run.Start({"--seed", std::to_string(seed)});
        std::string script = "button OtomatikBitir\nwait 2\n";
        Json before = game.Dump(script);
        test_support::Planner planner;
        for (int step = 0; step < steps && !before["won"].get<bool>(); ++step) {
            const std::string command = NextCommand(planner, before, random) + "\n" + kSettle;
            script += command;
            before = game.Dump(command);
        }
        // The next command, and the kill somewhere in it (or before it began, or once it is over).
        const std::string last = NextCommand(planner, before, random) + "\n" + kSettle;
        game.Send(last);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
        game.Kill();
        // What the command leaves, from a run that finishes it: the same seed deals and plays the same.
        PipedProgram reference = DataDir(referenceWork).Start({"--seed", std::to_string(seed)});
        const Json after = reference.Dump(script + last);
        EXPECT_EQ(reference.Finish(), 0);

        PipedProgram again = run.Start();
        const Json resumed = again.Dump("frames 2\n");
        ASSERT_TRUE(resumed.is_object()) << ReadFile(run.errors);
        EXPECT_TRUE(Same(GameOf(before), GameOf(resumed)) || Same(GameOf(after), GameOf(resumed)))
            << script << last << "before: " << FirstDifference(GameOf(before), GameOf(resumed))
            << "\nafter: " << FirstDifference(GameOf(after), GameOf(resumed));
        EXPECT_EQ(again.Finish(), 0);
    }
}

TEST(ResumeProgram, FocusLossAndThePauseAreSavedWithTheClock) {
    TempDir work;
    const DataDir run(work);
    PipedProgram game = run.Start({"--seed", "7"});
    game.Dump("wait 2\ntap DeckButton\nwait 6\nbutton Pause\nwait 1\nfocus lost\n");
    const Json before = game.Dump();
    game.Kill();

    PipedProgram again = run.Start();
    const Json resumed = again.Dump("frames 2\n");
    EXPECT_EQ(resumed["clock"], before["clock"]) << "the clock stood still while paused";
    EXPECT_GE(Seconds(resumed["clock"]), 7);
    EXPECT_EQ(resumed["paused"], true);
    EXPECT_EQ(resumed["timeScale"], 0);
    EXPECT_EQ(resumed["HMoveCount"], 1);
    EXPECT_EQ(again.Finish(), 0);
}

TEST(ResumeProgram, ADamagedSavedGameOrOneOfAnotherVersionIsKeptAsideAndANewGameDealt) {
    struct Case {
        const char* content;
        const char* says;
    };
    const Case cases[] = {
        {"{\"version\":1,\"dealSeed\":", "it is no JSON"},
        {"[1,2,3]", "it says no version"},
        {"{\"version\":2,\"dealSeed\":7}", "it was saved by another version (2, this is 1)"},
        {"{\"version\":1,\"gameId\":1,\"dealSeed\":7}", "missing member shuffle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        TempDir work;
        const DataDir run(work);
        std::filesystem::create_directories(run.data);
        std::ofstream(run.data / "game.json") << c.content;
        PipedProgram game = run.Start();
        const Json dealt = game.Dump("wait 2\n");
        EXPECT_EQ(dealt["cardObjects"], 28) << "a new deal";
        EXPECT_EQ(dealt["HMoveCount"], 0);
        EXPECT_EQ(game.Finish(), 0);
        std::vector<std::filesystem::path> aside;
        for (const auto& entry : std::filesystem::directory_iterator(run.data))
            if (entry.path().filename().string().rfind("game.json.corrupt-", 0) == 0)
                aside.push_back(entry.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), c.content) << "kept as it was";
        EXPECT_NE(ReadFile(run.errors)
                      .find("[error] Saved game " + (run.data / "game.json").string() +
                            " cannot be resumed (" + c.says),
                  std::string::npos)
            << ReadFile(run.errors);
    }
}

TEST(ResumeProgram, ASavedGameWhoseCardsAreNotOneDeckIsRefused) {
    TempDir work;
    const DataDir run(work);
    PipedProgram game = run.Start({"--seed", "7"});
    game.Dump("wait 2\ntap DeckButton\nwait 1\n");
    game.Kill();
    const std::filesystem::path file = run.data / "game.json";
    Json saved = Json::parse(ReadFile(file));
    ASSERT_FALSE(saved["deck"].empty());
    // A card drawn is both on the waste and still in the stock.
    saved["deck"].push_back(saved["waste"][0]);
    std::ofstream(file) << saved.dump();

    PipedProgram again = run.Start();
    const Json dealt = again.Dump("wait 2\n");
    EXPECT_EQ(dealt["HMoveCount"], 0);
    EXPECT_EQ(again.Finish(), 0);
    EXPECT_NE(ReadFile(run.errors).find("is there twice"), std::string::npos) << ReadFile(run.errors);
}

TEST(ResumeProgram, ANewGameWinOrRequestedDealEndsTheSavedGameAndTheStatisticsCountItOnce) {
    TempDir work;
    const DataDir run(work);
    {
        PipedProgram game = run.Start({"--seed", "7"});
        game.Dump("wait 2\ntap DeckButton\ntap DeckButton\nwait 1\nbutton myQuit\n");
        EXPECT_EQ(game.Finish(), 0);
    }
    std::string code;
    {
        // The quit left the game to resume, uncounted.
        PipedProgram game = run.Start();
        const Json resumed = game.Dump("frames 2\n");
        EXPECT_EQ(resumed["HMoveCount"], 2);
        EXPECT_EQ(resumed["stats"]["played"], 0);
        // A kill after the resume loses nothing either; the new game counts the game left, once.
        const Json fresh = game.Dump("button ResetScene\nframes 1\n");
        EXPECT_EQ(fresh["stats"]["played"], 1);
        EXPECT_EQ(fresh["HMoveCount"], 0);
        code = resumed["dealCode"];
        game.Kill();
    }
    {
        PipedProgram game = run.Start();
        const Json next = game.Dump("wait 2\n");
        EXPECT_EQ(next["HMoveCount"], 0) << "not the game replaced by the new one";
        EXPECT_NE(next["dealCode"], code);
        EXPECT_EQ(next["stats"]["played"], 1);
        game.Dump("tap DeckButton\nwait 1\n");
        game.Kill();
    }
    {
        // A deal asked for on the command line is a new game: the saved one is counted as left.
        PipedProgram game = run.Start({"--deal", code});
        const Json dealt = game.Dump("wait 2\n");
        EXPECT_EQ(dealt["dealCode"], code);
        EXPECT_EQ(dealt["HMoveCount"], 0);
        EXPECT_EQ(dealt["stats"]["played"], 2);
        EXPECT_EQ(game.Finish(), 0);
    }
}

TEST(ResumeProgram, AWonGameIsNotResumed) {
    TempDir work;
    const DataDir run(work);
    PipedProgram game = run.Start({"--seed", "2"});  // a deal the planner wins
    Json state = game.Dump("wait 2\n");
    test_support::Planner planner;
    for (int move = 0; move < 600 && !state["gameOver"].get<bool>(); ++move) {
        const std::string next = planner.Next(state);
        ASSERT_FALSE(next.empty()) << "the planner gave up";
        state = game.Dump(next + "\nwait 0.9\n");
    }
    // The auto-finisher saves each of its steps until the win.
    state = game.Dump("wait 15\n");
    ASSERT_EQ(state["won"], true);
    EXPECT_FALSE(std::filesystem::exists(run.data / "game.json"));
    game.Kill();

    PipedProgram again = run.Start();
    const Json next = again.Dump("wait 2\n");
    EXPECT_EQ(next["HMoveCount"], 0);
    EXPECT_EQ(next["won"], false);
    EXPECT_EQ(next["stats"]["played"], 1);
    EXPECT_EQ(next["stats"]["won"], 1);
    EXPECT_EQ(again.Finish(), 0);
}

TEST(ResumeProgram, BackFromTheSignInScreenTheSameRunResumesItsGame) {
    TempDir work;
    const DataDir run(work);
    // The seed's new deal is this run's first game; the game after the sign-in is the saved one.
    PipedProgram game = run.Start({"--seed", "7"});
    const Json played = game.Dump("wait 2\ntap DeckButton\nwait 1\n");
    const Json back = game.Dump("button HesabiKapat\nsettle\nbutton AnonymousSignIn\nsettle\nframes 2\n");
    EXPECT_EQ(back["scene"], 1);
    EXPECT_EQ(back["HMoveCount"], 1);
    EXPECT_EQ(back["waste"], played["waste"]);
    EXPECT_EQ(back["stats"]["played"], 0);
    EXPECT_EQ(game.Finish(), 0);
}

TEST(ResumeProgram, AGameTheStatisticsCountedIsNotResumedThoughItsSaveOutlivedTheCount) {
    TempDir work;
    const DataDir run(work);
    const std::filesystem::path file = run.data / "game.json", copy = work.path() / "game.json";
    {
        PipedProgram game = run.Start({"--seed", "7"});
        game.Dump("wait 2\ntap DeckButton\nwait 1\n");
        game.Kill();
    }
    std::filesystem::copy_file(file, copy);
    {
        PipedProgram game = run.Start();
        EXPECT_EQ(game.Dump("frames 2\nbutton ResetScene\n")["stats"]["played"], 1);
        game.Kill();
    }
    // As if the program had been killed after the new game counted the game and before its save went.
    std::filesystem::copy_file(copy, file, std::filesystem::copy_options::overwrite_existing);
    PipedProgram game = run.Start();
    const Json next = game.Dump("wait 2\n");
    EXPECT_EQ(next["HMoveCount"], 0) << "a new deal";
    EXPECT_EQ(next["stats"]["played"], 1) << "counted once";
    EXPECT_EQ(game.Finish(), 0);
}

namespace {
// Three cards drawn, then the debug button destroys them and puts their names nowhere.
const std::string kDebugRestack =
    "button OtomatikBitir\nwait 2\ntap DeckButton\ntap DeckButton\ntap DeckButton\nwait 1\n"
    "button DebugTusu\nframes 1\n";

std::string Repeated(const std::string& line, int times) {
    std::string lines;
    for (int i = 0; i < times; ++i) lines += line;
    return lines;
}
}  // namespace

TEST(ResumeProgram, AfterTheDebugRestackTheGameResumesAsItLayAndUndoesAsIt) {
    struct Case {
        const char* what;
        std::string then;
    };
    const Case cases[] = {
        {"killed at once", ""},
        {"two draws undone, their cards gone", "button MyUndoThingy\nbutton MyUndoThingy\nwait 1\n"},
        // The other 21 draws and the restack: the cards gone are on no list any more.
        {"the stock played through and restacked", Repeated("tap DeckButton\n", 22) + "wait 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir work, referenceWork;
        const DataDir run(work);
        PipedProgram game = run.Start({"--seed", "7"});
        const Json settled = game.Dump(kDebugRestack + c.then);
        ASSERT_TRUE(settled.is_object());
        ASSERT_LT(settled["cardObjects"].get<std::size_t>() + settled["deck"].size(), 52u)
            << "cards are gone";
        game.Kill();

        PipedProgram again = run.Start();
        const Json resumed = again.Dump("frames 2\n");
        ASSERT_TRUE(resumed.is_object()) << ReadFile(run.errors);
        EXPECT_TRUE(Same(GameOf(settled), GameOf(resumed)))
            << FirstDifference(GameOf(settled), GameOf(resumed));
        EXPECT_EQ(ReadFile(run.errors).find("cannot be resumed"), std::string::npos) << ReadFile(run.errors);

        // Undoing everything gives what the same game gives undone where it never stopped.
        const std::string undoAll = "button UltimateUndo\n" + std::string(kSettle);
        PipedProgram reference = DataDir(referenceWork).Start({"--seed", "7"});
        const Json expected = reference.Dump(kDebugRestack + c.then + undoAll);
        const Json undone = again.Dump(undoAll);
        EXPECT_EQ(TableOf(undone), TableOf(expected));
        EXPECT_EQ(undone["HMoveCount"], 0);
        EXPECT_EQ(again.Finish(), 0);
        EXPECT_EQ(reference.Finish(), 0);
    }
}

TEST(ResumeProgram, ACardMissingIsRefusedUnlessTheSaveNamesItGone) {
    struct Case {
        const char* what;
        bool debugRestack;
        void (*edit)(Json& saved);
        const char* refused;  // null: it resumes
    };
    const Case cases[] = {
        {"a save from before the gone cards were kept", false, [](Json& s) { s.erase("gone"); }, nullptr},
        {"the gone cards left out", true, [](Json& s) { s.erase("gone"); },
         "the cards are not one deck of 52"},
        {"a gone card also in the stock", true, [](Json& s) { s["deck"].push_back(s["gone"][0]); },
         "is there twice"},
        {"a column naming a gone card", true, [](Json& s) { s["columns"][0].push_back(s["gone"][0]); },
         "which lies nowhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir work;
        const DataDir run(work);
        PipedProgram game = run.Start({"--seed", "7"});
        const Json played = game.Dump(c.debugRestack ? kDebugRestack : "wait 2\ntap DeckButton\nwait 1\n");
        game.Kill();
        const std::filesystem::path file = run.data / "game.json";
        Json saved = Json::parse(ReadFile(file));
        ASSERT_EQ(saved["gone"].size(), c.debugRestack ? 3u : 0u);
        c.edit(saved);
        std::ofstream(file) << saved.dump();

        PipedProgram again = run.Start();
        const Json next = again.Dump("frames 2\n");
        EXPECT_EQ(next["HMoveCount"].get<int>(), c.refused ? 0 : played["HMoveCount"].get<int>());
        EXPECT_EQ(again.Finish(), 0);
        const std::string errors = ReadFile(run.errors);
        EXPECT_EQ(errors.find(c.refused ? c.refused : "cannot be resumed") != std::string::npos,
                  c.refused != nullptr)
            << errors;
    }
}
