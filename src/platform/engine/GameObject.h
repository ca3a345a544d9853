#pragma once
// A scene object: name, tag, layer, active flag, a place in the hierarchy, a local position and scale
// (objects are never rotated), and its components. Objects are made, copied and destroyed by their Scene,
// which owns them; code keeps Ref<GameObject> handles to them.

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class Scene;

class GameObject final : public Object {
  public:
    GameObject(Scene& scene, std::string objectName);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};

    Scene& scene() const { return *scene_; }

    // Hierarchy. Children keep the order in which they were attached.
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject& root();
    // Re-parents; with worldPositionStays the world position is kept, else the local one.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    bool IsChildOf(const GameObject& ancestor) const;

    // World space, through the parents' positions and scales.
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 world);
    Vec3 LossyScale() const;

    bool activeSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // True from Destroy (at the end of the frame) or DestroyImmediate on.
    bool Destroying() const { return destroying_; }
    bool IsTemplate() const { return template_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren() const;
    // Visits this object and its descendants depth first, parents before children.
    template <class F>
    void ForEachInSubtree(F&& visit, bool includeInactive = true);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Scene;
    Component& Attach(std::unique_ptr<Component> component);

    Scene* scene_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool destroying_ = false;
    bool template_ = false;
    bool kept_ = false;  // survives scene loads
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if constexpr (std::is_final_v<T>) {
            // A final type is found by comparing types: the cast would search the class tree of every
            // component, and the frame asks for the user interface's parts many times.
            const Component& any = *c;
            if (typeid(any) == typeid(T)) return static_cast<T*>(c.get());
        } else if (auto* t = dynamic_cast<T*>(c.get())) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren() const {
    if (T* own = GetComponent<T>()) return own;
    for (GameObject* child : children_)
        if (T* found = child->GetComponentInChildren<T>()) return found;
    return nullptr;
}

template <class F>
void GameObject::ForEachInSubtree(F&& visit, bool includeInactive) {
    if (!includeInactive && !active_) return;
    visit(*this);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInSubtree(visit, includeInactive);
}

}  // namespace engine

template <class T>
T* engine::Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
