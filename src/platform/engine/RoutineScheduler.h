#pragma once
// Keeps the running routines and resumes them between frames (see Routine.h).

#include <cstdint>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {

class Component;
class Log;
class Scene;

class RoutineScheduler {
  public:
    using Id = std::uint64_t;

    explicit RoutineScheduler(Log& log) : log_(log) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait; keeps it if it did not finish. now is game time.
    Id Start(Component& owner, Routine routine, double now, std::uint64_t frame);
    // Resumes every routine whose wait is over; drops those whose owner died.
    void Step(double now, std::uint64_t frame);
    void Stop(Id id);
    void StopAll(const Component& owner);
    bool Running(Id id) const;
    std::size_t Count() const;
    // The game time at which the next routine may resume: `now` while one waits for the next frame or
    // on a condition (tested every frame), the end of the earliest WaitForSeconds otherwise, infinity
    // when none runs.
    double NextDue(double now) const;
    // A scene kept aside: its routines neither run nor count as due until it comes back, and their
    // timed waits then end as much later as the scene was away.
    void Freeze(const Scene& scene);
    void Thaw(const Scene& scene, double secondsAway);

  private:
    struct Entry {
        Id id = 0;
        Ref<Component> owner;
        Routine::Handle handle;
        double until = 0;
        std::uint64_t frame = 0;
        bool done = false;
        bool frozen = false;
    };
    // Resumes one routine and records its next wait; marks it done when it ends or fails.
    void Resume(std::size_t index, double now, std::uint64_t frame);
    bool Due(const Entry& entry, double now, std::uint64_t frame) const;
    void Compact();

    Log& log_;
    std::vector<Entry> entries_;
    Id nextId_ = 1;
    int depth_ = 0;  // > 0 while stepping: removals wait for the end of the step
};

}  // namespace engine
