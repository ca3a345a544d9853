// The one place where the account screen meets another thread: the start-up check's continuation runs
// on the services' worker and publishes the handles while the main thread may be reading them, or be
// destroying the screen. Plain runs check the outcome; `make test-tsan` runs these under ThreadSanitizer,
// which reports any unsynchronised access.

#include <gtest/gtest.h>

#include <thread>

#include "account/AccountScripts.h"
#include "support/AccountScreen.h"

using test_support::AccountScreen;

TEST(AccountStartupRace, TheHandlesArePublishedWhileTheMainThreadReadsThem) {
    for (int round = 0; round < 10; ++round) {
        AccountScreen screen;
        FirebaseManager& m = screen.manager();
        // As a control's press would, as often as it can while the worker writes.
        while (!m.auth) {
            (void)m.DBreference.Get();
            (void)m.dependencyStatus.Get();
            std::this_thread::yield();
        }
        ASSERT_TRUE(m.DBreference) << "set before auth, so seen with it";
        EXPECT_EQ(*m.dependencyStatus.Get(), services::DependencyStatus::Available);
        screen.Play(account_scripts::Login("nobody@example.com", "secret-1"));
        EXPECT_EQ(screen.Label("warningLoginText"), "Account does not exist");
    }
}

TEST(AccountStartupRace, TheScreenMayGoWhileTheCheckIsStillRunning) {
    for (int round = 0; round < 20; ++round) {
        AccountScreen screen;
        if (round % 2) std::this_thread::sleep_for(std::chrono::microseconds(50 * round));
        screen.engine().LoadScene(0);  // destroys the screen, with or without its check reported
        EXPECT_EQ(screen.engine().scene().FindObjectOfType<FirebaseManager>(), nullptr);
    }
}
