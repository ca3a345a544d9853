#include "platform/engine/WakeUp.h"

namespace engine {

void WakeUp::Raise() {
    // Raises between two frames need one wake-up of the loop, not one each.
    if (pending_.exchange(true)) return;
    std::lock_guard lock(mutex_);
    if (handler_) handler_();
}

void WakeUp::SetHandler(Handler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

}  // namespace engine
