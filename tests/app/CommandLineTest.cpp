/*
 * Checks CommandLine::Parse, which turns a list of argument strings into a set of options, or
 * returns an empty result and puts the reason into its error argument. One test reads the fields
 * back from a long valid line, the other gives one bad line per case and compares the message.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

TEST(CommandLine, ParsesEveryOption) {
    std::string error;
    auto cl = CommandLine::Parse(
        {"--headless", "--seed", "7", "--data-dir", "/tmp/d", "--script", "-", "--scene", "1", "--screen",
         "1000x2000", "--dpi", "0", "--safe-area", "0,0,1000,1900", "--debug", "--screenshot", "a.png"},
        error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_TRUE(cl->debug);
    EXPECT_EQ(cl->seed, 7u);
    EXPECT_EQ(cl->dataDir, "/tmp/d");
    // A lone dash is accepted as the value of --script and not taken for another option.
    EXPECT_EQ(cl->script, "-");
    EXPECT_EQ(cl->scene, 1);
    EXPECT_EQ(cl->screen->width, 1000);
    EXPECT_EQ(cl->screen->height, 2000);
    EXPECT_EQ(cl->dpi, 0.0f);
    EXPECT_EQ(cl->safeArea, (engine::Rect{0, 0, 1000, 1900}));
    EXPECT_EQ(cl->screenshot, "a.png");
}

TEST(CommandLine, RefusesBadValuesWithAClearMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Some cases sit just past a limit: 0x10 has the right form but a width of zero, and the two
    // --safe-area values have one number too few and one too many.
    for (const Case& c :
         {Case{{"--seed"}, "--seed needs a value"}, Case{{"--seed", "x7"}, "--seed takes a whole number"},
          Case{{"--screen", "1000"}, "--screen takes WIDTHxHEIGHT"},
          Case{{"--screen", "0x10"}, "--screen takes WIDTHxHEIGHT"},
          Case{{"--safe-area", "1,2,3"}, "--safe-area takes X,Y,WIDTH,HEIGHT"},
          Case{{"--safe-area", "1,2,3,4,5"}, "--safe-area takes X,Y,WIDTH,HEIGHT"},
          Case{{"--dpi", "nan"}, "--dpi takes a density"}, Case{{"--scene", "-1"}, "--scene takes"},
          Case{{"--deal"}, "--deal needs a value"},
          Case{{"--deal", "ABCDEFGH"}, "--deal: 'ABCDEFGH' is no deal code: a character is mistyped"},
          Case{{"--fly"}, "unknown option '--fly'"},
          Case{{"--services", "cloud"}, "--services takes embedded or hosted"},
          Case{{"--services", "hosted"}, "--services hosted needs --services-config FILE"},
          Case{{"--services-config", "a.json"}, "--services-config is only for --services hosted"}}) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, error)) << c.args[0];
        // Searching backwards from position 0 can match only at the very start, so each expected
        // text is a prefix: "--scene takes" passes whatever words follow it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}
