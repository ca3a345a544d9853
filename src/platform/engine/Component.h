#pragma once
// A component: behaviour attached to a game object. The engine calls, per component:
//   Awake        once, when the component comes alive in the scene (after the scene is built, or at once
//                when added or copied at run time);
//   Start        once, before the first frame in which the component updates;
//   Update       every frame; FixedUpdate every fixed step; LateUpdate every frame once its routines,
//                delayed calls and tweens have run, when the frame's changes are all made;
//   OnApplicationFocus  when the window (or the phone's app) gains or loses the focus;
//   OnPointerDown / OnDrag / OnPointerUp  for presses on the object's hit box (see Pointer);
//   OnDestroy    when the object or the component dies.
// Each component knows how to copy itself (for Instantiate); derive from Behaviour<T> to get that from
// the copy constructor. A copy is a new, un-awoken component; its Ref fields still point where the
// original's did until RemapReferences, which Instantiate calls on every copy once the whole tree is
// copied, points those into the original tree at their copies. Replace calls it on every component of
// the scene, so that handles kept elsewhere follow a replaced object to its copy.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/PointerEvent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ReferenceMap.h"
#include "platform/engine/RoutineScheduler.h"

namespace engine {

class Engine;
class GameObject;
class Log;
class Scene;
class Time;

class Component : public Object {
  public:
    Component() = default;
    Component(const Component& other) : Object(other), enabled(other.enabled) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    virtual std::unique_ptr<Component> Clone() const = 0;
    // Called on a copy, before its Awake, and on every component when an object is replaced: handles
    // into the copied tree go to their copies.
    virtual void RemapReferences(const ReferenceMap&) {}

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    // The scene kept aside has come back (Engine::ReturnToSceneAside); its components and the kept
    // objects hear it once, before its next frame.
    virtual void OnSceneReturned() {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnDestroy() {}
    // A user-interface element that takes presses over its rectangle (see Canvas::HitTest).
    virtual bool TakesUiPresses() const { return false; }

    GameObject& gameObject() const { return *owner_; }
    Scene& scene() const;
    Engine& engine() const;
    Log& log() const;
    Time& time() const;

    template <class T>
    T* GetComponent() const;

    // Stepped routines owned by this component (see Routine.h).
    RoutineScheduler::Id StartCoroutine(Routine routine);
    void StopCoroutine(RoutineScheduler::Id id);
    void StopAllCoroutines();

    // Delayed calls by name on game time.
    void Invoke(std::string name, float delaySeconds, std::function<void()> call);
    bool IsInvoking(std::string_view name) const;
    void CancelInvoke(std::string_view name);

    bool enabled = true;

  private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
};

template <class Derived, class Base = Component>
class Behaviour : public Base {
  public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine

#include "platform/engine/GameObject.h"  // so that users of Component can reach its object
