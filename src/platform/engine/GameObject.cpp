/*
 * Keeps parent pointers and child lists in step, works out world position and scale by walking up
 * the parents, and reports activations and new components to the scene. Only local values are
 * stored, so a change to a parent carries through to its whole subtree. Templates are never
 * reported to the scene.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string objectName) : name(std::move(objectName)), scene_(&scene) {}

GameObject::~GameObject() = default;

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

// An object is not its own child here, which is why SetParent tests for itself separately.
bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;  // would make a cycle
    // Read before the links change, since it depends on the old parents.
    Vec3 world = WorldPosition();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    // Only the position is kept: localScale stays, so the world scale may change with the parent.
    if (worldPositionStays) SetWorldPosition(world);
}

Vec3 GameObject::LossyScale() const {
    Vec3 s = localScale;
    for (const GameObject* o = parent_; o; o = o->parent_) s = Scale(s, o->localScale);
    return s;
}

Vec3 GameObject::WorldPosition() const {
    if (!parent_) return localPosition;
    // A parent at x 10 with scale 2 puts a local x of 3 at 16.
    return parent_->WorldPosition() + Scale(localPosition, parent_->LossyScale());
}

void GameObject::SetWorldPosition(Vec3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    Vec3 origin = parent_->WorldPosition();
    Vec3 s = parent_->LossyScale();
    // Undoes WorldPosition: (16 - 10) / 2 gives 3 again. On an axis with scale 0 the local value
    // becomes 0 instead of dividing by zero.
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    localPosition = {div(world.x - origin.x, s.x), div(world.y - origin.y, s.y),
                     div(world.z - origin.z, s.z)};
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    active_ = active;
    if (active && !template_) scene_->ActivateTree(*this);
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    // Set before the scene hears of the component, whose GetComponent goes through its owner.
    component->owner_ = this;
    components_.push_back(std::move(component));
    Component& added = *components_.back();
    if (!template_) scene_->ComponentAdded(added);
    return added;
}

}  // namespace engine
