#pragma once
// Delayed calls by name, on game time: a component asks for a call in N seconds and can ask whether
// a call of that name is still pending or cancel it. A call dies with its component.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {

class Component;
class Log;
class Scene;

class DelayedCalls {
  public:
    explicit DelayedCalls(Log& log) : log_(log) {}

    void Add(Component& owner, std::string name, double due, std::function<void()> call);
    // Runs every call that is due, in the order they fall due.
    void Step(double now);
    bool Pending(const Component& owner, std::string_view name) const;
    void Cancel(const Component& owner, std::string_view name);
    void CancelAll(const Component& owner);
    std::size_t Count() const;
    // The game time at which the earliest pending call falls due; infinity when none is pending.
    double NextDue() const;
    // A scene kept aside: its calls wait, and fall due as much later as the scene was away.
    void Freeze(const Scene& scene);
    void Thaw(const Scene& scene, double secondsAway);

  private:
    struct Entry {
        Ref<Component> owner;
        std::string name;
        double due = 0;
        std::function<void()> call;
        bool done = false;
        bool frozen = false;
    };
    void Compact();

    Log& log_;
    std::vector<Entry> entries_;
    bool stepping_ = false;
};

}  // namespace engine
