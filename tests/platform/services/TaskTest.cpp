/*
 * Pins down the contract between a Promise, the Tasks it hands out, and the Dispatcher that runs
 * their continuations. A promise ends its task from whichever thread it likes; a main-thread
 * continuation then waits in the dispatcher's MainThreadQueue until Pump, while a worker
 * continuation runs on another thread. What a continuation returns or throws becomes the end of
 * its own task, so tasks can be chained. The last tests use the queue by itself, for order,
 * exceptions and posting from several threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "platform/services/Promise.h"
#include "platform/services/SignInStatus.h"
#include "platform/services/Task.h"
#include "support/ServicesTestSupport.h"

namespace services {
namespace {

using test_support::Settle;

class TaskTest : public ::testing::Test {
  protected:
    std::shared_ptr<Dispatcher> dispatcher = std::make_shared<Dispatcher>();
    // A reference into the dispatcher, so it is valid just as long as the dispatcher lives; a test
    // that resets dispatcher must not touch queue afterwards.
    MainThreadQueue& queue = dispatcher->MainThread();
};

TEST_F(TaskTest, ContinuationWaitsForThePumpAndRunsOnThePumpingThread) {
    Promise<int> promise(dispatcher);
    std::atomic<bool> ran{false};
    std::thread::id ranOn;
    Task<int> doubled = promise.GetTask().ContinueWithOnMainThread([&](const Task<int>& t) {
        ran = true;
        ranOn = std::this_thread::get_id();
        return t.Result() * 2;
    });

    std::thread([promise] { promise.SetResult(21); }).join();
    EXPECT_TRUE(promise.GetTask().IsCompletedSuccessfully());
    EXPECT_FALSE(ran) << "a continuation must not run before the main thread pumps";
    EXPECT_TRUE(dispatcher->Busy());
    // The promise has ended, yet Busy stays true because the continuation still sits in the queue.
    EXPECT_EQ(queue.Pending(), 1u);

    std::thread::id pumpThread;
    // Pumping from a fresh thread shows that "main thread" here means the thread that calls Pump,
    // not the one that attached the continuation or set the result.
    std::thread([&] {
        pumpThread = std::this_thread::get_id();
        queue.Pump();
    }).join();
    EXPECT_TRUE(ran);
    EXPECT_EQ(ranOn, pumpThread);
    ASSERT_TRUE(doubled.IsCompletedSuccessfully());
    EXPECT_EQ(doubled.Result(), 42);
    EXPECT_FALSE(dispatcher->Busy());
}

TEST_F(TaskTest, ContinuationAttachedAfterTheEndStillWaitsForThePump) {
    Promise<void> promise(dispatcher);
    promise.SetResult();
    bool ran = false;
    promise.GetTask().ContinueWithOnMainThread([&](const Task<void>&) { ran = true; });
    EXPECT_FALSE(ran);
    queue.Pump();
    EXPECT_TRUE(ran);
}

TEST_F(TaskTest, EachEndStateAnswersItsQueries) {
    Promise<std::string> completed(dispatcher), faulted(dispatcher), canceled(dispatcher),
        pending(dispatcher);
    completed.SetResult("ok");
    faulted.SetException(Error::Service(12, "wrong password"));
    canceled.SetCanceled();
    // A second end is refused with false and leaves the first in place: completed still yields
    // "ok" below.
    EXPECT_FALSE(completed.SetException(Error::General("late"))) << "only the first end counts";

    struct Row {
        Task<std::string> task;
        TaskStatus status;
        bool completed, successful, faulted, cancelled;
    };
    for (const Row& row : {Row{completed.GetTask(), TaskStatus::Completed, true, true, false, false},
                           Row{faulted.GetTask(), TaskStatus::Faulted, true, false, true, false},
                           Row{canceled.GetTask(), TaskStatus::Canceled, true, false, false, true},
                           Row{pending.GetTask(), TaskStatus::Pending, false, false, false, false}}) {
        EXPECT_EQ(row.task.Status(), row.status);
        EXPECT_EQ(row.task.IsCompleted(), row.completed);
        EXPECT_EQ(row.task.IsCompletedSuccessfully(), row.successful);
        EXPECT_EQ(row.task.IsFaulted(), row.faulted);
        EXPECT_EQ(row.task.IsCanceled(), row.cancelled);
        // Exception is null unless the task faulted; a canceled task has no error to read.
        EXPECT_EQ(row.task.Exception() != nullptr, row.faulted);
        if (!row.successful) {
            // Result throws for pending, faulted and canceled tasks alike, so callers must check
            // the state before reading it.
            EXPECT_THROW(row.task.Result(), std::logic_error);
        }
    }
    EXPECT_EQ(completed.GetTask().Result(), "ok");
    const Error* error = faulted.GetTask().Exception();
    // SetException wraps the error it is given: the task's own error is an outer one, and the
    // service error with code 12 is its single inner error.
    ASSERT_EQ(error->inner.size(), 1u);
    EXPECT_EQ(error->inner[0].kind, ErrorKind::Service);
    EXPECT_EQ(error->inner[0].code, 12);
    EXPECT_EQ(&error->Innermost(), &error->inner[0]);
    // A default-made Task belongs to no promise, so even asking for its status throws.
    EXPECT_THROW(Task<int>().Status(), std::logic_error);
}

TEST_F(TaskTest, FullTextNamesEveryInnerError) {
    Error cause = Error::Service(11, "The e-mail address is badly formatted.");
    cause.inner.push_back(Error::General("parser said no", 3));
    Error aggregate = Error::Aggregate({cause, SignInError(SignInStatus::Canceled, "closed")});
    // Each level of nesting indents its arrow by two more spaces, and the parser error, being
    // inside cause, comes before the aggregate's second error.
    EXPECT_EQ(aggregate.ToString(),
              "One or more errors occurred.\n"
              " ---> Service error 11: The e-mail address is badly formatted.\n"
              "   ---> Error 3: parser said no\n"
              " ---> Sign-in error Canceled: closed");
    // The aggregate has two inner errors; the walk goes through the first, cause, and on to the
    // parser error within it.
    EXPECT_EQ(aggregate.Innermost().message, "parser said no");
}

TEST_F(TaskTest, ContinuationThatThrowsFaultsItsOwnTask) {
    Promise<int> promise(dispatcher);
    Task<int> next = promise.GetTask().ContinueWithOnMainThread(
        [](const Task<int>&) -> int { throw std::runtime_error("no luck"); });
    bool chained = false;
    next.ContinueWithOnMainThread([&](const Task<int>& t) { chained = t.IsFaulted(); });
    promise.SetResult(1);
    ASSERT_TRUE(Settle(*dispatcher));
    ASSERT_TRUE(next.IsFaulted());
    EXPECT_EQ(next.Exception()->inner.at(0).message, "A task continuation threw: no luck");
    EXPECT_TRUE(chained);
}

TEST_F(TaskTest, AbandonedPromiseCancelsItsTaskAndRunsItsContinuations) {
    Task<int> task;
    bool sawCancel = false;
    {
        // The promise lives in this block while task outlives it, so leaving the block drops the
        // promise without an end having been set.
        Promise<int> promise(dispatcher);
        task = promise.GetTask();
        task.ContinueWithOnMainThread([&](const Task<int>& t) { sawCancel = t.IsCanceled(); });
        EXPECT_TRUE(dispatcher->Busy());
    }
    EXPECT_TRUE(task.IsCanceled());
    ASSERT_TRUE(Settle(*dispatcher));
    EXPECT_TRUE(sawCancel);
}

TEST_F(TaskTest, WorkerContinuationRunsOffTheMainThreadAndCountsAsBusy) {
    Promise<int> promise(dispatcher);
    std::thread::id ranOn;
    // Holds the worker inside the continuation until Busy has been checked; without it the
    // continuation could finish first and the check would depend on timing.
    std::atomic<bool> release{false};
    Task<void> continued = promise.GetTask().ContinueWith([&](const Task<int>&) {
        ranOn = std::this_thread::get_id();
        while (!release) std::this_thread::yield();
    });
    promise.SetResult(5);
    EXPECT_TRUE(dispatcher->Busy()) << "the continuation's task is pending until it has run";
    release = true;
    ASSERT_TRUE(Settle(*dispatcher));
    EXPECT_TRUE(continued.IsCompletedSuccessfully());
    EXPECT_NE(ranOn, std::this_thread::get_id());
    // An id still at its default would also differ from this thread's, so this check proves that
    // the continuation ran at all.
    EXPECT_NE(ranOn, std::thread::id());
}

TEST_F(TaskTest, ContinuingAfterTheServicesShutDownRunsNothing) {
    Promise<int> promise(dispatcher);
    Task<int> task = promise.GetTask();
    promise.SetResult(3);
    // Stands for the shutdown. The promise and task are still in scope, so next can be canceled
    // here just because neither of them keeps the dispatcher alive.
    dispatcher.reset();
    bool ran = false;
    Task<void> next = task.ContinueWithOnMainThread([&](const Task<int>&) { ran = true; });
    EXPECT_TRUE(next.IsCanceled());
    EXPECT_FALSE(ran);
    EXPECT_EQ(task.Result(), 3);
}

TEST(MainThreadQueue, PumpRunsOnlyWhatWasQueuedBeforeItAndKeepsTheRestOnAThrow) {
    MainThreadQueue queue;
    std::vector<int> order;
    queue.Post([&] {
        order.push_back(1);
        // Posted while Pump is running, so it waits for the next Pump; a call that keeps posting
        // itself therefore cannot trap the loop in one Pump.
        queue.Post([&] { order.push_back(3); });
    });
    queue.Post([&] { order.push_back(2); });
    queue.Pump();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.Pending(), 1u);
    queue.Pump();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));

    queue.Post([] { throw std::runtime_error("handler failed"); });
    queue.Post([&] { order.push_back(4); });
    EXPECT_THROW(queue.Pump(), std::runtime_error);
    // The throwing call has left the queue and the one behind it has stayed, so a further Pump
    // goes on from there instead of throwing again.
    EXPECT_EQ(queue.Pending(), 1u);
    queue.Pump();
    EXPECT_EQ(order.back(), 4);
}

TEST(MainThreadQueue, PostIsSafeFromManyThreads) {
    MainThreadQueue queue;
    // A plain int is enough: the posters just queue the increments, and this thread runs them in
    // Pump after the joins.
    int sum = 0;
    std::vector<std::thread> posters;
    for (int t = 0; t < 8; ++t) {
        posters.emplace_back([&] {
            for (int i = 0; i < 1000; ++i) queue.Post([&] { ++sum; });
        });
    }
    for (auto& p : posters) p.join();
    EXPECT_EQ(queue.Pending(), 8000u);
    queue.Pump();
    EXPECT_EQ(sum, 8000);
}

}  // namespace
}  // namespace services
