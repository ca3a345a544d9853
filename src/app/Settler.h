#pragma once
// Runs frames until the services have settled: no task, main-thread reply or picture download pending,
// and two frames in a row that found nothing pending before and after them (a routine notices an ended
// task only in the next frame, and may start more work then). While only worker threads are busy it
// waits without running frames, so game time moves on by a few frames only.

#include <chrono>
#include <functional>

namespace services {
class Services;
}

class Settler {
  public:
    // False when the limit of real time ran out first.
    static bool Settle(services::Services& services, const std::function<void()>& frame,
                       std::chrono::milliseconds limit);
};
