#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <limits>
#include <thread>

#include "app/ServicesConnection.h"
#include "platform/engine/Engine.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/services/embedded/EmbeddedServices.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

using test_support::TempDir;
using test_support::TestEngine;
using Clock = std::chrono::steady_clock;

namespace {
struct Connected {
    TempDir dir;
    TestEngine t;
    services::EmbeddedServices services{dir.path(), t.engine().log()};
    ServicesConnection connection{t.engine(), services};
};

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}
}  // namespace

TEST(ServicesConnection, ACallPostedFromAWorkerIsWorkForTheNextFrameWhichRunsIt) {
    Connected c;
    c.t.Frames(1);
    ASSERT_FALSE(c.t.engine().Animating());
    bool ran = false;
    std::thread([&] { c.services.MainThread().Post([&ran] { ran = true; }); }).join();
    EXPECT_TRUE(c.t.engine().Animating()) << "a window asleep now would leave the answer waiting";
    c.t.Frames(1);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(c.t.engine().Animating());
    EXPECT_EQ(c.t.engine().services(), &c.services);
}

// The window idles with nothing due for a second; a call posted from another thread meanwhile must end
// the sleep, not wait for it to run out. The bound is far above scheduling noise and far below the
// second the loop would otherwise sleep.
TEST(ServicesConnection, TheIdleWindowWakesAtOnceForACallPostedFromAnotherThread) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Connected c;
    engine::WindowOptions options;
    options.hidden = true;
    options.sound = false;
    auto window = engine::SdlWindow::Open(c.t.engine(), options);
    ASSERT_TRUE(window);
    window->SetNextWake([](const engine::Engine&) { return std::numeric_limits<double>::infinity(); });
    Clock::time_point posted;
    double ranAfter = -1;
    std::thread poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the loop is asleep by now
        posted = Clock::now();
        c.services.MainThread().Post([&] {
            ranAfter = SecondsSince(posted);
            c.t.engine().Quit();
        });
    });
    window->Run();
    poster.join();
    EXPECT_GE(ranAfter, 0);
    EXPECT_LT(ranAfter, 0.2) << "the loop slept on past the post";
}
