#pragma once
// Helpers shared by the services tests: reading a file, the clock, and pumping until work has settled.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/services/Dispatcher.h"
#include "platform/services/Task.h"
#include "support/ReadFile.h"
#include "support/TempDir.h"

namespace test_support {

using services::Dispatcher;
using services::Error;
using services::MainThreadQueue;
using services::Task;

// Seconds since 1970, as ID tokens count time.
inline std::int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Pumps the queue, as the frame loop would, until `done` holds; fails the test after `limit`.
inline bool PumpUntil(MainThreadQueue& queue, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "timed out waiting for the services";
            return false;
        }
        queue.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Pumps until nothing is pending with the dispatcher (every task ended, every continuation run).
inline bool Settle(Dispatcher& dispatcher, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    return PumpUntil(
        dispatcher.MainThread(), [&] { return !dispatcher.Busy(); }, limit);
}

// Pumps until the task has ended and returns it.
template <class T>
Task<T> Await(Dispatcher& dispatcher, const Task<T>& task) {
    PumpUntil(dispatcher.MainThread(), [&] { return task.IsCompleted(); });
    return task;
}

// The code of the first cause of a faulted task; 0 when the task did not fault.
template <class T>
int FirstCauseCode(const Task<T>& task) {
    const Error* error = task.Exception();
    return error == nullptr || error->inner.empty() ? 0 : error->inner.front().code;
}

}  // namespace test_support
