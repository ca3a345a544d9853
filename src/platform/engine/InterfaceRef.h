#pragma once
// A checked handle on a scene component reached through an interface it implements, so that a lower
// layer can call a component of a higher one without naming it. Like Ref it never dangles: Get() is
// null once the component has died, and dereferencing a dead handle throws DeadRefError. It keeps the
// interface pointer beside the component's handle, so a read costs one handle lookup and no cast.

#include <cstddef>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"

namespace engine {

template <class I>
class InterfaceRef {
  public:
    InterfaceRef() = default;
    InterfaceRef(std::nullptr_t) {}
    // I must be implemented by a Component; a null pointer gives an empty handle.
    explicit InterfaceRef(I* implementation)
        : component_(dynamic_cast<Component*>(implementation)), interface_(implementation) {}

    // The first active component of the scene that implements I, or an empty handle.
    static InterfaceRef Find(const Scene& scene) { return InterfaceRef(scene.FindObjectOfType<I>()); }

    I* Get() const { return component_.Get() ? interface_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    I* operator->() const {
        if (I* implementation = Get()) return implementation;
        throw DeadRefError("dereferenced a destroyed or empty object handle");
    }
    friend bool operator==(const InterfaceRef& a, const Component* b) { return a.component_.Get() == b; }

  private:
    Ref<Component> component_;
    I* interface_ = nullptr;
};

}  // namespace engine
