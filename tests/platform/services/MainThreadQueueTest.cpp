/*
 * Checks when MainThreadQueue calls the wake-up given to SetWakeUp: on the posting thread once the
 * call is queued, and also when a Promise on its Dispatcher ends with nothing posted.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "platform/services/Dispatcher.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/Promise.h"

using namespace services;

TEST(MainThreadQueueWakeUp, APostFromAnotherThreadRunsTheWakeUpThereAfterTheCallIsQueued) {
    MainThreadQueue queue;
    std::atomic<int> wakeUps{0};
    std::atomic<std::size_t> queuedAtWakeUp{0};
    std::thread::id wokenOn;
    queue.SetWakeUp([&] {
        ++wakeUps;
        queuedAtWakeUp = queue.Pending();
        wokenOn = std::this_thread::get_id();
    });
    std::thread::id posterId;
    std::thread poster([&] {
        posterId = std::this_thread::get_id();
        queue.Post([] {});
    });
    // The join orders the poster's writes before the checks, so the plain ids wokenOn and posterId
    // need no lock.
    poster.join();
    EXPECT_EQ(wakeUps, 1);
    EXPECT_EQ(queuedAtWakeUp, 1u) << "the loop woken must find the call";
    EXPECT_EQ(wokenOn, posterId);

    queue.SetWakeUp(nullptr);
    queue.Post([] {});
    EXPECT_EQ(wakeUps, 1) << "no wake-up once it is cleared";
    queue.Pump();
    EXPECT_EQ(queue.Pending(), 0u);
}

// A picture download ends its task on the download thread; a game that polls the task rather than
// continuing it must be woken too.
TEST(MainThreadQueueWakeUp, ATaskEndingOnAnotherThreadWakesTheLoopThoughNothingIsPosted) {
    auto dispatcher = std::make_shared<Dispatcher>();
    std::atomic<int> wakeUps{0};
    dispatcher->MainThread().SetWakeUp([&wakeUps] { ++wakeUps; });
    Promise<int> promise(dispatcher);
    const Task<int> task = promise.GetTask();
    std::thread([promise] { promise.SetResult(7); }).join();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(wakeUps, 1);
    // A wake-up caused by a posted call would leave Pending at 1; zero shows that the promise's
    // end itself woke the loop.
    EXPECT_EQ(dispatcher->MainThread().Pending(), 0u);
    // The dispatcher is declared before wakeUps and so outlives it; clearing the wake-up drops the
    // reference first.
    dispatcher->MainThread().SetWakeUp(nullptr);
}
