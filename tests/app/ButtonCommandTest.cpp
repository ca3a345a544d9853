/*
 * Checks ButtonCommand, a callable that takes one line of text, runs the menu operation it names
 * and returns an empty string, or a message when it refuses the line. The first three tests call
 * it in process on a test engine, then read the menu, the table or the log to see what the call
 * did. The last two go through RunBinary, which runs the whole program with a script and hands
 * back its exit status and its dumps. Preferences live in the work directory, so two runs given
 * the same TempDir see each other's settings, and their order matters.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/ButtonCommand.h"
#include "support/GameSceneEngine.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

using test_support::GameSceneEngine;
using test_support::TempDir;

namespace {
using test_support::ProgramRun;

// Runs the real program headless on the game scene with a script and the work directory's data.
ProgramRun RunBinary(const TempDir& work, const std::string& script, const std::string& extra = "") {
    return test_support::RunProgram(work.path(), "--headless --seed 7 --scene 1 " + extra, script);
}
}  // namespace

TEST(ButtonCommand, RunsTheNamedMenuOperation) {
    GameSceneEngine game;
    game.StartAndDeal();
    ButtonCommand button(game.engine());
    EXPECT_EQ(button("Pause"), "");
    EXPECT_TRUE(game.menu().paused);
    EXPECT_EQ(button("SesEfekti"), "");
    EXPECT_TRUE(game.table().seskaynagi->mute);
    EXPECT_EQ(button("GetAllObjectsInScene"), "");
    EXPECT_FALSE(game.menu().objectsInScene.empty());

    // The argument follows the operation's name after a space. The object's children are looked at
    // one frame after the call.
    EXPECT_EQ(button("removechild Bottom3"), "");
    game.Frames(1);
    EXPECT_TRUE(game.object("Bottom3").children().empty());

    // A Ref turns false once its object is gone, so it can tell a rebuilt table from the old one
    // merely put back in order.
    const engine::Ref<Solitaire> before(game.table());
    EXPECT_EQ(button("ResetScene"), "");
    EXPECT_FALSE(before) << "outside a frame the new scene is there at once";
    EXPECT_TRUE(game.menu().paused) << "and it begins paused";
}

TEST(ButtonCommand, RefusesWhatItCannotRunWithAMessage) {
    GameSceneEngine game;
    game.Start();
    ButtonCommand button(game.engine());
    struct Case {
        const char* line;
        const char* message;
    };
    // Text after the first space is the argument: "Pause now" names a real operation and fails on
    // the argument, while "Jump" fails on the name itself.
    for (Case c : {Case{"", "button takes the name of a menu operation"},
                   Case{"Jump", "no menu operation 'Jump'"}, Case{"Pause now", "Pause takes no argument"},
                   Case{"removechild", "removechild takes the name of an object"},
                   Case{"removechild Nobody", "no object named 'Nobody'"}})
        EXPECT_EQ(button(c.line), c.message) << c.line;
    // Pause was named in a refused line above, so this shows that the refusal came before the
    // operation had any effect.
    EXPECT_FALSE(game.menu().paused);

    // Without the game scene the name Pause is still known, so the message speaks of the missing
    // control and not of an unknown operation.
    test_support::TestEngine empty;
    EXPECT_EQ(ButtonCommand(empty.engine())("Pause"), "no control 'Pause' in this scene");
}

TEST(ButtonCommand, AFailingOperationIsLoggedAndTheScriptGoesOn) {
    GameSceneEngine game;
    game.Start();
    // With this reference cleared the operation fails while it runs, after the line itself has
    // been accepted. That is why the result below is empty and the failure has to be looked for in
    // the log.
    game.menu().uibuttonssolitaire = nullptr;
    EXPECT_EQ(ButtonCommand(game.engine())("DebugTusu"), "");
    const auto entries = game.engine().log().Entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().level, engine::LogLevel::Error);
    EXPECT_NE(entries.back().text.find("DebugTusu failed"), std::string::npos) << entries.back().text;
}

TEST(ButtonCommand, TheProgramKeepsBothSettingsAcrossARestart) {
    TempDir work;
    ProgramRun first = RunBinary(
        work, "dump\nwait 0.5\nbutton SesEfekti\nbutton OtomatikBitir\ntap Pause\nwait 0.5\ndump\n");
    ASSERT_EQ(first.status, 0);
    ASSERT_EQ(first.dumps.size(), 2u);
    const nlohmann::json& fresh = first.dumps[0];
    // A null means that nothing is stored yet, which differs from a stored 0: sesacik goes from
    // null to 1 on the first press, and to 0 on the press in the second run. The whole object is
    // compared, so a preference added to the dump has to be added here too.
    EXPECT_EQ(fresh["prefs"], (nlohmann::json{{"besttime", nullptr},
                                              {"sesacik", nullptr},
                                              {"otomatikbitir", nullptr},
                                              {"keepgraboffset", nullptr},
                                              {"lefthanded", nullptr},
                                              {"fourcolour", nullptr},
                                              {"forgivingdrop", nullptr},
                                              {"winnabledealsonly", nullptr}}));
    EXPECT_EQ(fresh["muted"], false);
    EXPECT_EQ(fresh["paused"], false);
    EXPECT_EQ(fresh["timeScale"], 1.0);
    EXPECT_EQ(fresh["clock"], "00:00");
    EXPECT_EQ(fresh["moves"], "0");
    const nlohmann::json& changed = first.dumps[1];
    EXPECT_EQ(changed["prefs"]["sesacik"], 1);
    EXPECT_EQ(changed["prefs"]["otomatikbitir"], 1);
    EXPECT_EQ(changed["muted"], true);
    EXPECT_EQ(changed["paused"], true);
    EXPECT_EQ(changed["timeScale"], 0.0);

    // Same work directory, new process: the first dump comes before any button, so what it shows
    // can only have been read from the stored preferences.
    ProgramRun second = RunBinary(work, "frames 2\ndump\nbutton SesEfekti\ndump\n");
    ASSERT_EQ(second.status, 0);
    ASSERT_EQ(second.dumps.size(), 2u);
    EXPECT_EQ(second.dumps[0]["prefs"]["sesacik"], 1);
    EXPECT_EQ(second.dumps[0]["prefs"]["otomatikbitir"], 1);
    EXPECT_EQ(second.dumps[0]["muted"], true) << "muted from the start";
    EXPECT_EQ(second.dumps[0]["paused"], false) << "the pause is not kept";
    EXPECT_EQ(second.dumps[1]["prefs"]["sesacik"], 0);
    EXPECT_EQ(second.dumps[1]["muted"], false);
}

TEST(ButtonCommand, TheDiagnosticControlsExistOnlyWithTheDebugOption) {
    TempDir work;
    const std::string script = "wait 0.2\ntap DebugTusu\ndump\n";
    // A tap on a control that isn't there ends the program with status 2. The same script passes
    // below, so the option alone makes the difference.
    EXPECT_EQ(RunBinary(work, script).status, 2) << "no such control without --debug";
    ProgramRun debug = RunBinary(work, script, "--debug");
    EXPECT_EQ(debug.status, 0);
    EXPECT_EQ(debug.dumps.size(), 1u);
}
