/*
 * Alternates short sleeps with frames until two idle frames come in a row or the deadline passes.
 */
#include "app/Settler.h"

#include <thread>

#include "platform/services/Services.h"

bool Settler::Settle(services::Services& services, const std::function<void()>& frame,
                     std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int idleFrames = 0;
    while (idleFrames < 2) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        if (services.Busy() && services.MainThread().Pending() == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        const bool busyBefore = services.Busy();
        frame();
        // Work seen on either side of the frame resets the count, so idle, busy, idle still needs
        // one more frame.
        idleFrames = !busyBefore && !services.Busy() ? idleFrames + 1 : 0;
    }
    return true;
}
