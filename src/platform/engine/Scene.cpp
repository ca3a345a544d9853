/*
 * Takes game objects from creation or copying through Awake, Start and the frame handlers to their
 * destruction. Until FinishBuild, new objects stay asleep; it then wakes the trees from their
 * roots, and later additions wake as they are made if active. RunStarts must reach a component
 * before the update passes will call it. Destroy marks a tree and queues it for FlushDestroys,
 * while DestroyImmediate goes straight to Kill. Handlers may add or remove objects during a walk,
 * so walks go by index, and iterating_ makes Kill leave null slots that Compact removes
 * afterwards.
 */
#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/SafeCall.h"

namespace engine {

Scene::Scene(Engine& engine, int buildIndex) : engine_(engine), buildIndex_(buildIndex) {}

// Kill reaches into the engine's log, routines, delayed calls and tweens, so these must outlive a
// scene that still has objects.
Scene::~Scene() { DestroyAll(); }

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object, GameObject* parent, bool isTemplate) {
    // Taken before the move empties the pointer; the object itself stays at its heap address.
    GameObject& o = *object;
    o.template_ = isTemplate;
    (isTemplate ? templates_ : objects_).push_back(std::move(object));
    o.SetParent(parent, false);
    return o;
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    GameObject& o = Adopt(std::make_unique<GameObject>(*this, std::move(name)), parent, false);
    return o;
}

GameObject& Scene::CreateTemplate(std::string name, GameObject* parent) {
    return Adopt(std::make_unique<GameObject>(*this, std::move(name)), parent, true);
}

// Copies parents before children and records each pair of original and copy. Handles are left
// alone here, because a component may refer to a part of the tree that has not been copied yet.
// The copies are live objects even when the original is a template.
GameObject& Scene::CopyTree(const GameObject& original, GameObject* parent, ReferenceMap& copies) {
    GameObject& copy = Adopt(std::make_unique<GameObject>(*this, original.name), parent, false);
    copies.Add(original, copy);
    copy.tag = original.tag;
    copy.layer = original.layer;
    copy.localPosition = original.localPosition;
    copy.localScale = original.localScale;
    copy.active_ = original.active_;
    for (const auto& c : original.components()) {
        std::unique_ptr<Component> clone = c->Clone();
        // Attached directly instead of through ComponentAdded, so that no Awake runs on a
        // half-copied tree.
        clone->owner_ = &copy;
        copies.Add(*c, *clone);
        copy.components_.push_back(std::move(clone));
    }
    for (const GameObject* child : original.children()) CopyTree(*child, &copy, copies);
    return copy;
}

GameObject& Scene::CopyWithReferences(const GameObject& original, GameObject* parent) {
    ReferenceMap copies;
    GameObject& copy = CopyTree(original, parent, copies);
    // A second pass over the finished copy: a component in the first child may hold a handle to
    // the second child, which the map knows only now.
    copy.ForEachInSubtree([&](GameObject& o) {
        for (auto& c : o.components_) c->RemapReferences(copies);
    });
    return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, Vec3 worldPosition, GameObject* parent) {
    GameObject& copy = CopyWithReferences(original, parent);
    // Placed before waking, so that Awake already sees the final position.
    copy.SetWorldPosition(worldPosition);
    if (!building_) AwakeTree(copy);
    return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent) {
    GameObject& copy = CopyWithReferences(original, parent);
    if (!building_) AwakeTree(copy);
    return copy;
}

GameObject& Scene::Replace(GameObject& original) {
    ReferenceMap copies;
    GameObject& copy = CopyTree(original, original.parent(), copies);
    Destroy(original);  // first, so that the dying original keeps its own handles
    // ForEachObject skips objects marked as destroying, which is what keeps the original tree out
    // of the remapping.
    ForEachObject([&](GameObject& o) {
        for (auto& c : o.components_) c->RemapReferences(copies);
    });
    if (!building_) AwakeTree(copy);
    return copy;
}

void Scene::AwakeTree(GameObject& object) {
    // An inactive object holds back its whole subtree; ActivateTree can wake it later.
    if (!object.ActiveInHierarchy()) return;
    // An Awake may destroy this very object, so both loops test the handle before touching its
    // lists.
    Ref<GameObject> alive(object);
    for (std::size_t i = 0; alive && i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (c->awoken_) continue;
        // Set before the call, so an Awake that activates its own tree again does not run twice,
        // and one that throws is not retried.
        c->awoken_ = true;
        SafeCall(engine_.log(), "Awake", [&] { c->Awake(); });
    }
    for (std::size_t i = 0; alive && i < object.children_.size(); ++i) AwakeTree(*object.children_[i]);
}

void Scene::ComponentAdded(Component& component) {
    if (building_ || !component.owner_->ActiveInHierarchy()) return;
    component.awoken_ = true;
    SafeCall(engine_.log(), "Awake", [&] { component.Awake(); });
}

void Scene::ActivateTree(GameObject& object) {
    if (!building_) AwakeTree(object);
}

void Scene::FinishBuild() {
    // Cleared first, so that objects created by the Awake handlers below are woken as they are
    // made.
    building_ = false;
    ++iterating_;
    // Roots are enough, as AwakeTree descends. Roots appended meanwhile are visited too, but their
    // woken components are skipped.
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i] && !objects_[i]->parent()) AwakeTree(*objects_[i]);
    --iterating_;
    Compact();
}

// Visits enabled, woken components of active objects in list order. The size is read again each
// time, so objects appended by a handler are reached in the same pass.
template <class F>
void Scene::ForEachActiveComponent(F&& visit) {
    ++iterating_;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (!o || o->Destroying() || !o->ActiveInHierarchy()) continue;
        for (std::size_t j = 0; j < o->components_.size() && objects_[i]; ++j) {
            Component* c = o->components_[j].get();
            if (c->enabled && c->awoken_) visit(*c);
        }
    }
    --iterating_;
    Compact();
}

void Scene::RunStarts() {
    ForEachActiveComponent([&](Component& c) {
        if (c.started_) return;
        // Set before the call: a Start that throws is not repeated, and the component still gets
        // its updates. A disabled component is not visited, so its Start waits until it is
        // enabled.
        c.started_ = true;
        SafeCall(engine_.log(), "Start", [&] { c.Start(); });
    });
}

void Scene::RunUpdates() {
    ForEachActiveComponent([&](Component& c) {
        // A component created by another's Update may be visited in this same pass; it is passed
        // over until RunStarts has reached it.
        if (c.started_) SafeCall(engine_.log(), "Update", [&] { c.Update(); });
    });
}

void Scene::RunFixedUpdates() {
    ForEachActiveComponent([&](Component& c) {
        if (c.started_) SafeCall(engine_.log(), "FixedUpdate", [&] { c.FixedUpdate(); });
    });
}

void Scene::RunLateUpdates() {
    ForEachActiveComponent([&](Component& c) {
        if (c.started_) SafeCall(engine_.log(), "LateUpdate", [&] { c.LateUpdate(); });
    });
}

void Scene::SendApplicationFocus(bool focused) {
    ForEachActiveComponent([&](Component& c) {
        if (c.started_) SafeCall(engine_.log(), "OnApplicationFocus", [&] { c.OnApplicationFocus(focused); });
    });
}

void Scene::SendSceneReturned() {
    ForEachActiveComponent([&](Component& c) {
        if (c.started_) SafeCall(engine_.log(), "OnSceneReturned", [&] { c.OnSceneReturned(); });
    });
}

void Scene::MarkDestroying(GameObject& object) {
    object.destroying_ = true;
    for (GameObject* child : object.children_) MarkDestroying(*child);
}

void Scene::Destroy(GameObject& object) {
    // Keeps a tree from being queued twice.
    if (object.destroying_) return;
    if (object.template_) return;  // templates live as long as the scene
    // The whole tree drops out of lookups and handler passes at once, although its memory lives on
    // until the flush.
    MarkDestroying(object);
    pendingDestroy_.push_back(Ref<GameObject>(object));
}

// Also works on an object that Destroy has already queued; its queued handle is then empty when
// FlushDestroys comes to it.
void Scene::DestroyImmediate(GameObject& object) {
    if (object.template_) return;
    MarkDestroying(object);
    Kill(object);
}

void Scene::Kill(GameObject& object) {
    Ref<GameObject> alive(object);
    // Children first, from the last, so the parent's list shrinks from the end.
    while (alive && !object.children_.empty()) Kill(*object.children_.back());
    if (!alive) return;
    for (auto& c : object.components_) {
        // A component that was never woken, such as one on an object that stayed inactive, gets no
        // OnDestroy.
        if (c->awoken_) SafeCall(engine_.log(), "OnDestroy", [&] { c->OnDestroy(); });
        engine_.routines().StopAll(*c);
        engine_.delayedCalls().CancelAll(*c);
    }
    engine_.tween().Cancel(object);
    if (!alive) return;
    // Takes the object off its parent's child list, which is also what lets the parent's loop
    // above come to an end.
    object.SetParent(nullptr, false);
    auto it =
        std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == &object; });
    // A template child is not in objects_: it has been detached and stays in templates_.
    if (it == objects_.end()) return;
    if (iterating_ > 0)
        it->reset();  // leaves a hole; Compact removes it once the loop is done
    else
        objects_.erase(it);
}

void Scene::FlushDestroys() {
    // An OnDestroy may call Destroy and append here; such objects are killed in the same flush.
    for (std::size_t i = 0; i < pendingDestroy_.size(); ++i)
        if (GameObject* o = pendingDestroy_[i].Get()) Kill(*o);
    pendingDestroy_.clear();
}

void Scene::Compact() {
    // Closing up would shift the slots under a running loop. With nested loops, only the outermost
    // one brings the count to zero and compacts.
    if (iterating_ > 0) return;
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
}

// The mark goes on the root and TakeKeptObjects asks each object's root, so passing a child keeps
// its whole tree.
void Scene::DontDestroyOnLoad(GameObject& object) { object.root().kept_ = true; }

Scene::Kept Scene::TakeKeptObjects() {
    Kept kept;
    // Moving the pointer leaves the object at its address, so children further on can still ask a
    // root that has already moved.
    for (auto& o : objects_)
        if (o && !o->destroying_ && o->root().kept_) kept.objects.push_back(std::move(o));
    Compact();
    for (auto& t : templates_)
        if (t->root().kept_ && !t->root().destroying_) kept.templates.push_back(std::move(t));
    // Compact handles objects_ alone, so the emptied template slots are removed here.
    templates_.erase(std::remove(templates_.begin(), templates_.end(), nullptr), templates_.end());
    return kept;
}

void Scene::AdoptKeptObjects(Kept kept) {
    for (auto& o : kept.objects) {
        // The objects still point to their former scene. Their awoken_ and started_ flags are left
        // as they are, so Awake and Start do not run a second time.
        o->scene_ = this;
        objects_.push_back(std::move(o));
    }
    for (auto& t : kept.templates) {
        t->scene_ = this;
        templates_.push_back(std::move(t));
    }
}

void Scene::DestroyAll() {
    while (!objects_.empty()) {
        GameObject* last = nullptr;
        // Finds the newest root. The search starts over each round because OnDestroy handlers may
        // change the list.
        for (auto it = objects_.rbegin(); it != objects_.rend() && !last; ++it)
            if (*it && !(*it)->parent()) last = it->get();
        // Without a root, just holes or objects with a parent outside the list remain; the loop
        // must stop, and the clear below drops them.
        if (!last) break;
        MarkDestroying(*last);
        Kill(*last);
    }
    objects_.clear();
    templates_.clear();
    pendingDestroy_.clear();
}

namespace {
// The null test matters for lookups made by a handler during a walk, when the list may have holes.
bool Findable(const std::unique_ptr<GameObject>& o) {
    return o && !o->Destroying() && o->ActiveInHierarchy();
}
}  // namespace

// With duplicate names, the first in list order wins.
GameObject* Scene::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (Findable(o) && o->name == name) return o.get();
    return nullptr;
}

GameObject* Scene::FindIncludingInactive(std::string_view name) const {
    for (const auto& o : objects_)
        if (o && !o->Destroying() && o->name == name) return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (Findable(o) && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& o : objects_)
        if (Findable(o) && o->tag == tag) found.push_back(o.get());
    return found;
}

// Counts inactive objects too, and drops as soon as Destroy marks a tree, before the flush.
std::size_t Scene::ObjectCount() const {
    return static_cast<std::size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o && !o->Destroying(); }));
}

}  // namespace engine
