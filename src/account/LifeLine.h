#pragma once
// Lets work that runs on another thread reach a main-thread object only while the object lives. The
// object holds the LifeLine and ends it first thing in its destructor; the work holds a Watch, which
// outlives the object safely. Watch::Run runs the work only while the line is open and holds the end off
// until the work returns, so the object cannot die halfway through it. Ref cannot serve here: it is
// main-thread only.

#include <memory>
#include <mutex>

class LifeLine {
    struct State {
        std::mutex mutex;
        bool open = true;
    };

  public:
    class Watch {
      public:
        // Runs work() while the owner lives; false when it has gone.
        template <class F>
        bool Run(F&& work) const {
            std::lock_guard lock(state_->mutex);
            if (!state_->open) return false;
            work();
            return true;
        }

      private:
        friend class LifeLine;
        explicit Watch(std::shared_ptr<State> state) : state_(std::move(state)) {}
        std::shared_ptr<State> state_;
    };

    LifeLine() : state_(std::make_shared<State>()) {}
    // A copy guards a new owner: its line is its own.
    LifeLine(const LifeLine&) : LifeLine() {}
    LifeLine& operator=(const LifeLine&) = delete;
    ~LifeLine() { End(); }

    // Closes the line, waiting for work that runs through it; later work does nothing. Idempotent.
    void End() {
        std::lock_guard lock(state_->mutex);
        state_->open = false;
    }
    Watch watch() const { return Watch(state_); }

  private:
    std::shared_ptr<State> state_;
};
