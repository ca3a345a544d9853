/*
 * Keeps named calls with an absolute due time and runs them from Step, which searches the whole
 * list again for the earliest due entry after each call. Running and cancelling only mark an entry
 * done, and Compact erases marked entries later. While stepping_ is set that erasing waits until
 * Step ends, so a callback may add or cancel calls without shifting the entry being run.
 */
#include "platform/engine/Invoke.h"

#include <algorithm>
#include <limits>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {
// Slack for rounding in summed times: a call due at 2.0000005 already runs when now is 2.0.
constexpr double kTimeEpsilon = 1e-6;
}

void DelayedCalls::Add(Component& owner, std::string name, double due, std::function<void()> call) {
    entries_.push_back(Entry{Ref<Component>(owner), std::move(name), due, std::move(call), false});
}

void DelayedCalls::Step(double now) {
    stepping_ = true;
    for (;;) {
        // The earliest due call first; calls added while stepping run only once due.
        std::size_t next = entries_.size();
        double best = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const Entry& e = entries_[i];
            // The strict comparison with best lets the first added win among equal due times.
            // Frozen entries are passed over but stay in the list.
            if (!e.done && !e.frozen && e.due <= now + kTimeEpsilon && e.due < best) {
                best = e.due;
                next = i;
            }
        }
        if (next == entries_.size()) break;
        // Marked before the call runs, so the callback sees itself as no longer pending and can
        // add the same name again. It also keeps the loop from picking this entry forever.
        entries_[next].done = true;
        if (!entries_[next].owner) continue;
        // Moved to a local because the callback may call Add, which can reallocate entries_ and
        // destroy the function while it runs.
        std::function<void()> call = std::move(entries_[next].call);
        try {
            call();
        } catch (const std::exception& ex) {
            log_.Error(std::string("delayed call ") + entries_[next].name + " failed: " + ex.what());
        }
    }
    stepping_ = false;
    Compact();
}

bool DelayedCalls::Pending(const Component& owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.done && e.owner == &owner && e.name == name; });
}

void DelayedCalls::Cancel(const Component& owner, std::string_view name) {
    for (Entry& e : entries_)
        if (e.owner == &owner && e.name == name) e.done = true;
    if (!stepping_) Compact();
}

void DelayedCalls::CancelAll(const Component& owner) {
    for (Entry& e : entries_)
        if (e.owner == &owner || !e.owner) e.done = true;
    if (!stepping_) Compact();
}

std::size_t DelayedCalls::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.done; }));
}

double DelayedCalls::NextDue() const {
    double due = std::numeric_limits<double>::infinity();
    for (const Entry& e : entries_)
        if (!e.done && !e.frozen && e.owner) due = std::min(due, e.due);
    return due;
}

void DelayedCalls::Freeze(const Scene& scene) {
    for (Entry& e : entries_)
        if (const Component* owner = e.owner.Get(); owner && &owner->scene() == &scene) e.frozen = true;
}

void DelayedCalls::Thaw(const Scene& scene, double secondsAway) {
    for (Entry& e : entries_) {
        const Component* owner = e.owner.Get();
        if (!e.frozen || !owner || &owner->scene() != &scene) continue;
        e.frozen = false;
        // Keeps the remaining wait unchanged: a call due at 12 in a scene that was away for 30
        // seconds falls due at 42.
        e.due += secondsAway;
    }
}

void DelayedCalls::Compact() {
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.done || !e.owner; }),
        entries_.end());
}

}  // namespace engine
