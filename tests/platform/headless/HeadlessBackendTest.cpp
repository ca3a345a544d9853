/*
 * Checks that the headless backend lends the engine a clipboard and sound only while it lives.
 */
#include <gtest/gtest.h>

#include "platform/headless/HeadlessBackend.h"

using namespace engine;

TEST(HeadlessBackend, InstallsItsClipboardAndSoundOnTheEngineForItsLifetime) {
    Engine engine(EngineOptions{});
    {
        HeadlessBackend backend(engine);
        engine.clipboard().SetText("copied");
        EXPECT_EQ(engine.clipboard().GetText(), "copied");
        EXPECT_NE(engine.audio(), nullptr);
        // One step of the driver runs exactly one engine frame, as the count shows.
        backend.driver().Step(1.0 / 60.0);
        EXPECT_EQ(engine.time().frameCount(), 1);
    }
    EXPECT_EQ(engine.clipboard().GetText(), "") << "the backend gone, the engine has no clipboard";
    EXPECT_EQ(engine.audio(), nullptr);
}
