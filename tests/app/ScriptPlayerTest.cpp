/*
 * Feeds short scripts to a ScriptPlayer on a headless engine and checks what reaches the scene,
 * the two output streams and the engine's clock. Each test builds its own Fixture, places boxes
 * that count pointer events, then runs a whole script with Play or a single command with Execute.
 * Play answers with a status, 0 or 2, while Execute and the added command handlers answer with an
 * error text that is empty on success. Boxes with a smaller z lie in front and take the pointer
 * first.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/ScriptPlayer.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/physics/BoxCollider2D.h"
#include "support/TestEngine.h"

using namespace engine;
using test_support::TestEngine;

namespace {
struct Taps : Behaviour<Taps> {
    int downs = 0, drags = 0, ups = 0;
    void OnPointerDown(const PointerEvent&) override { ++downs; }
    void OnDrag(const PointerEvent&) override { ++drags; }
    void OnPointerUp(const PointerEvent&) override { ++ups; }
};

// Members are initialised in the order they are declared, so the engine, the driver and both
// streams must stay above the player that is built from them.
struct Fixture {
    TestEngine t;
    HeadlessDriver driver{t.engine()};
    std::ostringstream out, err;
    ScriptPlayer player{t.engine(), driver, [] { return std::string("{\"dump\":1}"); }, out, err};
    Taps& box(const char* name, Vec3 at) {
        GameObject& o = t.scene().CreateObject(name);
        o.localPosition = at;
        // A box at the origin reaches from -1 to 1 on both axes, which the overlaps in the tests
        // are worked out from.
        o.AddComponent<BoxCollider2D>().size = {2, 2};
        return o.AddComponent<Taps>();
    }
};
}  // namespace

TEST(ScriptPlayer, GesturesReachObjectsThroughThePointerPath) {
    Fixture f;
    Taps& a = f.box("a", {0, 0, 0});
    // This box spans x from -0.5 to 1.5 in front of a, leaving only a's strip from -1 to -0.5
    // open. A tap on a's centre would land here instead.
    Taps& covering = f.box("cover", {0.5f, 0, -1});
    Taps& b = f.box("b", {3, 3, 0});
    std::istringstream script("# a comment\n\ntap a\ndrag b a\nwait 0.5\ndump\n");
    EXPECT_EQ(f.player.Play(script), 0) << f.err.str();
    EXPECT_EQ(a.downs, 1) << "the uncovered strip of a takes the tap";
    EXPECT_EQ(covering.downs, 0);
    EXPECT_EQ(b.downs, 1);
    // The drag ends over a, yet its drags and its release are counted on b, where the press began;
    // a keeps the single press from its tap.
    EXPECT_EQ(b.drags, ScriptPlayer::kDragFrames);
    EXPECT_EQ(b.ups, 1);
    EXPECT_EQ(f.out.str(), "{\"dump\":1}\n");
    // Simulated time is the 0.5 seconds of the wait plus kDragFrames + 4 frames for the tap and
    // the drag; the comment, the blank line and the dump add nothing.
    EXPECT_NEAR(f.t.engine().time().unscaledTime(),
                0.5 + (2 + ScriptPlayer::kDragFrames + 2) * ScriptPlayer::kFrame, 1e-4);
}

TEST(ScriptPlayer, BadLinesStopWithStatusTwoAndAMessage) {
    struct Case {
        const char* script;
        const char* message;
    };
    for (Case c :
         {Case{"jump\n", "unknown command 'jump'"}, Case{"tap nothing\n", "no object named 'nothing'"},
          Case{"tap hidden\n", "no visible point of 'hidden'"}, Case{"wait soon\n", "wait takes seconds"},
          Case{"frames -1\n", "frames takes a count"},
          Case{"drag a\n", "drag takes an object and a target"}}) {
        Fixture f;
        f.box("a", {0, 0, 0});
        f.box("hidden", {0, 0, 1});
        // Scaled by 1.5 the cover spans -1.5 to 1.5, past the edges of the hidden box behind it,
        // so no point is left to tap.
        f.box("cover", {0, 0, -1}).gameObject().localScale = {1.5f, 1.5f, 1};
        std::istringstream script(std::string("frames 1\n") + c.script + "dump\n");
        EXPECT_EQ(f.player.Play(script), 2) << c.script;
        EXPECT_NE(f.err.str().find(c.message), std::string::npos) << f.err.str();
        EXPECT_NE(f.err.str().find("line 2"), std::string::npos);
        EXPECT_EQ(f.out.str(), "") << "nothing after the bad line runs";
    }
}

TEST(ScriptPlayer, WaitAndFramesBeyondADayOrNotFiniteAreRefused) {
    // The values sit just past the limits (86400.5 seconds, 5184001 frames) or far beyond them;
    // the last count does not even fit in a 32-bit integer.
    for (const char* line : {"wait 1e12", "wait 86400.5", "wait inf", "wait nan", "wait -0.5", "wait -inf",
                             "frames 2147483647", "frames 5184001", "frames 99999999999"}) {
        Fixture f;
        std::istringstream script(std::string(line) + "\ndump\n");
        EXPECT_EQ(f.player.Play(script), 2) << line;
        EXPECT_NE(f.err.str().find(std::string(line).substr(0, 4) == "wait"
                                       ? "wait takes seconds from 0 to 86400"
                                       : "frames takes a count from 0 to 5184000"),
                  std::string::npos)
            << f.err.str();
        // A clock still at 0 shows that the line was refused before any time was played, not cut
        // short at the limit.
        EXPECT_EQ(f.t.engine().time().unscaledTime(), 0) << line;
    }
}

TEST(ScriptPlayer, RawPointerAndAddedCommands) {
    Fixture f;
    Taps& a = f.box("a", {0, 0, 0});
    std::string seen;
    f.player.AddCommand("button", [&](const std::string& rest) {
        seen = rest;
        return std::string();
    });
    // The release is at the point of the last move, so the one drag counted comes from the move
    // alone.
    std::istringstream script("press 500 500\nmove 520 500\nrelease 520 500\nbutton setscore 83.47\n");
    EXPECT_EQ(f.player.Play(script), 0) << f.err.str();
    EXPECT_EQ(a.downs, 1);
    EXPECT_EQ(a.drags, 1);
    EXPECT_EQ(a.ups, 1);
    EXPECT_EQ(seen, "setscore 83.47");
}

TEST(ScriptPlayer, ARawCommandGetsTheRestOfItsLineAsWritten) {
    Fixture f;
    std::vector<std::string> seen;
    f.player.AddRawCommand("say", [&](const std::string& rest) {
        seen.push_back(rest);
        return std::string();
    });
    // One blank after the command's name is taken as the separator and the second is kept, as are
    // the # and the trailing blank, while the carriage return is dropped. Blanks before the name
    // are skipped, and a line that starts with # never reaches the handler.
    std::istringstream script("say  two blanks # not a comment \r\n  say\nsay x\n# say hidden\n");
    EXPECT_EQ(f.player.Play(script), 0) << f.err.str();
    EXPECT_EQ(seen, (std::vector<std::string>{" two blanks # not a comment ", "", "x"}));
}

// Another device touches where `where` says; a press there must reach the same object a tap does, past
// the object covering part of it.
TEST(ScriptPlayer, WhereGivesThePointATapPresses) {
    Fixture f;
    Taps& a = f.box("a", {0, 0, 0});
    f.box("cover", {0.5f, 0, -1});
    ASSERT_EQ(f.player.Execute("where a"), "");
    const auto where = nlohmann::json::parse(f.out.str());
    EXPECT_EQ(where["where"], "a");
    std::ostringstream press;
    // The point goes back in as text, as a second device would send it, so it must still hit the
    // open strip of a after being printed and parsed.
    press << "press " << where["x"].get<float>() << " " << where["y"].get<float>();
    ASSERT_EQ(f.player.Execute(press.str()), "");
    EXPECT_EQ(a.downs, 1);
    EXPECT_EQ(f.player.Execute("where nothing"), "no object named 'nothing'");
}
