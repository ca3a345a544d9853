/*
 * Drives coroutines in the order they were started. Start takes over a routine's handle and runs
 * it to its first wait; Step then walks entries_, asks Due about each wait and lets Resume
 * continue the routine and record when it last ran. Routine code can call back into Start, Stop or
 * StopAll, so while depth_ is above zero an ended entry is just marked done. Compact destroys the
 * marked coroutines once the outermost call is over.
 */
#include "platform/engine/RoutineScheduler.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {
// Guards against 1/60 s steps summing to a hair below a wait's end.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    // The handles do not own their coroutines, so clearing the vector alone would leak each
    // suspended frame.
    for (Entry& e : entries_)
        if (e.handle) e.handle.destroy();
}

RoutineScheduler::Id RoutineScheduler::Start(Component& owner, Routine routine, double now,
                                             std::uint64_t frame) {
    Routine::Handle handle = routine.Release();
    // Ids count up from 1, so 0 can stand for an empty routine that was not started.
    if (!handle) return 0;
    Id id = nextId_++;
    entries_.push_back(Entry{id, Ref<Component>(owner), handle, 0, 0, false});
    // Keeps a Stop from inside the routine from compacting, which would destroy the coroutine
    // while it is running.
    ++depth_;
    Resume(entries_.size() - 1, now, frame);
    --depth_;
    if (depth_ == 0) Compact();
    // The id is returned even if the routine has already finished; Running then answers false.
    return id;
}

void RoutineScheduler::Resume(std::size_t index, double now, std::uint64_t frame) {
    Routine::Handle handle = entries_[index].handle;
    handle.resume();  // may start routines: entries_ can grow, so index again below
    Entry& e = entries_[index];
    auto& promise = handle.promise();
    if (promise.error) {
        // The promise caught the exception inside the coroutine, so resume returned normally;
        // rethrowing is how to reach its message.
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& ex) {
            log_.Error(std::string("routine failed: ") + ex.what());
        } catch (...) {
            log_.Error("routine failed");
        }
        e.done = true;
        return;
    }
    if (handle.done()) {
        e.done = true;
        return;
    }
    // Read only for a timed wait: at now = 10, WaitForSeconds{0.5} gives 10.5. After other waits
    // it holds a leftover that Due ignores.
    e.until = now + promise.seconds;
    e.frame = frame;
}

bool RoutineScheduler::Due(const Entry& e, double now, std::uint64_t frame) const {
    auto& promise = e.handle.promise();
    switch (promise.wait) {
        case Routine::promise_type::Wait::Frame:
            return frame > e.frame;
        case Routine::promise_type::Wait::Seconds:
            // With until = 0.05, a now of 0.0499995 already counts. The frame test makes even a
            // wait of 0 seconds last until a later frame.
            return now + kTimeEpsilon >= e.until && frame > e.frame;
        case Routine::promise_type::Wait::Until:
            // An empty condition counts as not met. There is no frame test here, so a routine
            // started during a step can have its condition tested in that same step.
            return promise.condition && promise.condition();
    }
    return false;
}

void RoutineScheduler::Step(double now, std::uint64_t frame) {
    ++depth_;
    // The size is read again on each pass because a resumed routine may append new entries.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].done) continue;
        if (!entries_[i].owner) {
            entries_[i].done = true;
            continue;
        }
        // Tested after the owner, so a frozen routine whose owner died is still dropped.
        if (entries_[i].frozen) continue;
        try {
            if (Due(entries_[i], now, frame)) Resume(i, now, frame);
        } catch (const std::exception& ex) {  // a failing wait condition ends its routine
            log_.Error(std::string("routine failed: ") + ex.what());
            entries_[i].done = true;
        }
    }
    --depth_;
    if (depth_ == 0) Compact();
}

void RoutineScheduler::Stop(Id id) {
    for (Entry& e : entries_)
        if (e.id == id) e.done = true;
    if (depth_ == 0) Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
    // Entries whose owner is already gone are marked along the way.
    for (Entry& e : entries_)
        if (e.owner == &owner || !e.owner) e.done = true;
    if (depth_ == 0) Compact();
}

bool RoutineScheduler::Running(Id id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == id && !e.done; });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.done; }));
}

void RoutineScheduler::Freeze(const Scene& scene) {
    for (Entry& e : entries_)
        if (const Component* owner = e.owner.Get(); owner && &owner->scene() == &scene) e.frozen = true;
}

void RoutineScheduler::Thaw(const Scene& scene, double secondsAway) {
    for (Entry& e : entries_) {
        const Component* owner = e.owner.Get();
        if (!e.frozen || !owner || &owner->scene() != &scene) continue;
        e.frozen = false;
        // A wait due at 12 with the scene away for 30 seconds now ends at 42.
        e.until += secondsAway;
    }
}

double RoutineScheduler::NextDue(double now) const {
    double due = std::numeric_limits<double>::infinity();
    for (const Entry& e : entries_) {
        if (e.done || e.frozen || !e.owner) continue;
        // These waits must be looked at each frame, so no later entry needs to be considered.
        if (e.handle.promise().wait != Routine::promise_type::Wait::Seconds) return now;
        due = std::min(due, e.until);
    }
    return due;
}

void RoutineScheduler::Compact() {
    // In place and in order, so that a frame with nothing to drop allocates nothing.
    std::size_t kept = 0;
    // With A, B, C and B done, C is copied into slot 1 and the erase drops slot 2, whose handle is
    // a mere duplicate and must not be destroyed.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].done) {
            if (entries_[i].handle) entries_[i].handle.destroy();
            continue;
        }
        if (kept != i) entries_[kept] = entries_[i];
        ++kept;
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
}

}  // namespace engine
