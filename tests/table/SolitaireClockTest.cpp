#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "support/GameSceneEngine.h"
#include "table/Solitaire.h"

using test_support::GameSceneEngine;

namespace {
// One frame that brings the game time since the scene was loaded to `seconds`, with all its fixed steps.
void AdvanceTo(GameSceneEngine& game, double seconds) {
    engine::Time& time = game.engine().time();
    time.maximumDeltaTime = 1e9f;
    game.engine().Frame(seconds - time.timeSinceLevelLoad());
}

const std::string& Clock(GameSceneEngine& game) { return game.table().zamantext->text; }
const std::string& Moves(GameSceneEngine& game) { return game.table().harakettext->text; }
}  // namespace

TEST(GameClock, ReadsZeroAfterTheFirstFixedStep) {
    GameSceneEngine game;
    game.Start();
    Solitaire& table = game.table();
    table.zamantext->text = "";
    table.harakettext->text = "";
    game.Frames(1);  // two frames of 1/60 s hold the first fixed step of 0.02 s
    EXPECT_EQ(Clock(game), "00:00");
    EXPECT_EQ(Moves(game), "0");
    EXPECT_FLOAT_EQ(table.toplamzaman, game.engine().time().timeSinceLevelLoad());
}

TEST(GameClock, ShowsWholeMinutesAndSecondsOfGameTime) {
    struct Case {
        double seconds;
        const char* clock;
        float dakika, saniye;
    };
    for (Case c : {Case{59.99, "00:59", 0, 59}, Case{60.0, "01:00", 1, 0}, Case{65.7, "01:05", 1, 5},
                   Case{6005.0, "100:05", 100, 5}}) {
        GameSceneEngine game;
        game.Start();
        AdvanceTo(game, c.seconds);  // the last fixed step of the frame reads this time
        const Solitaire& table = game.table();
        EXPECT_EQ(Clock(game), c.clock) << c.seconds;
        EXPECT_EQ(table.dakika, c.dakika) << c.seconds;
        EXPECT_EQ(table.saniye, c.saniye) << c.seconds;
        EXPECT_FLOAT_EQ(table.toplamzaman, static_cast<float>(c.seconds));
    }
}

TEST(GameClock, ShowsTheMoveCounterAndStopsForGoodOnceWon) {
    GameSceneEngine game;
    game.Start();
    Solitaire& table = game.table();
    game.input().HMoveCount = 12;
    AdvanceTo(game, 83.456);
    EXPECT_EQ(Moves(game), "12");
    EXPECT_EQ(Clock(game), "01:23");

    table.gameoverpaneliaktif = true;
    const float frozen = table.toplamzaman;
    game.input().HMoveCount = 11;  // an undo after the win
    AdvanceTo(game, 200);
    EXPECT_EQ(Moves(game), "12");
    EXPECT_EQ(Clock(game), "01:23");
    EXPECT_EQ(table.toplamzaman, frozen) << "the win reads the time of the last step before it";
}
