/*
 * Keeps all tweens in one list in the order they were made, and Step moves their objects.
 * MoveLocal adds a tween that runs at once; Queue adds one that names its predecessor and waits
 * until that id has left the list. Finished and cancelled tweens are erased, so being in the list
 * is what counts as active. Ids start at 1, which leaves 0 free to mean none.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace engine {

Tween::Id Tween::MoveLocal(GameObject& object, Vec3 to, float duration) {
    Cancel(object);
    Id id = nextId_++;
    tweens_.push_back(
        Item{id, Ref<GameObject>(object), object.localPosition, to, duration, 0, true, 0, false});
    // With no duration the object arrives within this call, and the returned id is already
    // inactive.
    if (duration <= 0) Step(0);
    return id;
}

Tween::Id Tween::Queue(GameObject& object, Vec3 to, float duration) {
    Id last = 0;
    // New tweens are appended, so the last match is the end of the object's queue.
    for (const Item& t : tweens_)
        if (t.object == &object) last = t.id;
    if (last == 0) return MoveLocal(object, to, duration);
    Id id = nextId_++;
    // The start position stays empty here, because it is known only once the predecessor has
    // ended.
    tweens_.push_back(Item{id, Ref<GameObject>(object), {}, to, duration, 0, false, last, false});
    return id;
}

void Tween::Cancel(const GameObject& object) {
    tweens_.erase(
        std::remove_if(tweens_.begin(), tweens_.end(), [&](const Item& t) { return t.object == &object; }),
        tweens_.end());
}

bool Tween::IsTweening(const GameObject& object) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const Item& t) { return t.object == &object; });
}

std::optional<Vec3> Tween::Destination(const GameObject& object) const {
    // Queued tweens come after the ones they wait for, so the last one of the object ends the queue.
    for (auto it = tweens_.rbegin(); it != tweens_.rend(); ++it)
        if (it->object == &object && !it->done) return it->to;
    return std::nullopt;
}

bool Tween::Active(Id id) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const Item& t) { return t.id == id; });
}

// Queued tweens that still wait are counted too.
std::size_t Tween::Count() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const Item& t) { return !t.frozen; }));
}

void Tween::Freeze(const Scene& scene, bool frozen) {
    for (Item& t : tweens_)
        if (const GameObject* object = t.object.Get(); object && &object->scene() == &scene)
            t.frozen = frozen;
}

void Tween::Step(float dt) {
    for (Item& t : tweens_) {
        GameObject* object = t.object.Get();
        // Checked before frozen, so tweens of a destroyed object go even while their scene is kept
        // aside.
        if (object == nullptr || object->Destroying()) {
            t.done = true;
            continue;
        }
        if (t.frozen) continue;
        if (!t.started) continue;
        t.elapsed += dt;
        // A tween of 2 seconds at elapsed 0.5 gives k = 0.25. Overshoot is cut to 1, and the time
        // left over is not passed on to a queued tween.
        float k = t.duration > 0 ? std::min(1.0f, t.elapsed / t.duration) : 1.0f;
        object->localPosition = Vec3::Lerp(t.from, t.to, k);
        t.done = k >= 1.0f;
    }
    // Must come before the pass below, where a queued tween starts once its predecessor's id is
    // gone from the list.
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Item& t) { return t.done; }),
                  tweens_.end());
    // A queued tween starts where its predecessor left the object.
    for (Item& t : tweens_) {
        if (t.started || t.frozen || Active(t.after)) continue;
        t.started = true;
        // The object needs no null check: tweens whose object is gone were marked done above and
        // erased. Movement begins with the next Step.
        t.from = t.object->localPosition;
    }
}

}  // namespace engine
