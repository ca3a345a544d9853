// The menu's names, its "More" list and a long press, played through the scripted mode.

#include <gtest/gtest.h>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

// Plays one script in a single headless run and checks its five dumps in order: at rest, hovering,
// holding, released, and after opening the statistics through More.
TEST(MenuScript, AHoverNamesAControlALongPressOnlyNamesItAndMoreReachesTheRest) {
    test_support::TempDir work;
    // The pointer still rests on Pause when the press begins, and the 0.7 second hold makes it a
    // long press. The single frames let the program take in each input before the dump.
    const auto run =
        test_support::RunProgram(work.path(), "--headless --seed 7 --scene 1",
                                 "wait 2\ndump\nmove Pause\nframes 1\ndump\npress Pause\nwait 0.7\n"
                                 "dump\nrelease Pause\nframes 1\ndump\ntap More\ntap Statistics\n"
                                 "frames 1\ndump\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 5u);
    EXPECT_EQ(run.dumps[0]["tooltip"], nullptr);
    EXPECT_EQ(run.dumps[1]["tooltip"], "Pause") << "a hover";
    EXPECT_EQ(run.dumps[2]["tooltip"], "Pause") << "a finger held on it";
    EXPECT_EQ(run.dumps[3]["tooltip"], nullptr) << "gone with the finger";
    EXPECT_EQ(run.dumps[3]["paused"], false) << "the long press did not pause";
    EXPECT_EQ(run.dumps[4]["stats"]["panelShown"], true) << "the statistics, reached through More";
}
