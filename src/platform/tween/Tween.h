#pragma once
// The tween facility: moves an object to a local position over a duration of game time (it stands
// still at time scale 0). A new MoveLocal replaces the object's tweens and starts from wherever the
// object is; Queue starts after the object's last tween ends. Destroying an object ends its tweens.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class GameObject;
class Scene;

class Tween {
  public:
    using Id = std::uint64_t;

    Id MoveLocal(GameObject& object, Vec3 to, float duration);
    Id Queue(GameObject& object, Vec3 to, float duration);
    void Cancel(const GameObject& object);
    bool IsTweening(const GameObject& object) const;
    // Where the object's tweens leave it (the end of its queue), or nothing while none moves it.
    std::optional<Vec3> Destination(const GameObject& object) const;
    // The tweens that move, those of a scene kept aside not counted.
    std::size_t Count() const;
    // Advances every tween by dt seconds of game time.
    void Step(float dt);
    // A scene kept aside: its objects stand still where they are until it comes back.
    void Freeze(const Scene& scene, bool frozen);

  private:
    struct Item {
        Id id = 0;
        Ref<GameObject> object;
        Vec3 from, to;
        float duration = 0, elapsed = 0;
        bool started = false;
        Id after = 0;  // waits for this tween to end
        bool done = false;
        bool frozen = false;
    };
    bool Active(Id id) const;

    std::vector<Item> tweens_;
    Id nextId_ = 1;
};

}  // namespace engine
