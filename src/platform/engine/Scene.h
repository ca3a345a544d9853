#pragma once
// A scene owns its game objects. Objects are found by name, tag or component type; templates are kept
// aside (never updated, drawn, hit or found) and copied with Instantiate. Destroy takes effect at the
// end of the frame, DestroyImmediate at once; both end the object's routines, delayed calls and tweens.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"

namespace engine {

class Engine;

class Scene {
  public:
    Scene(Engine& engine, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Engine& engine() const { return engine_; }
    int buildIndex() const { return buildIndex_; }

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A template object (and, under it, template children): the original that Instantiate copies.
    GameObject& CreateTemplate(std::string name, GameObject* parent = nullptr);

    // Deep copy of an object tree with its components, placed at a world position under parent.
    GameObject& Instantiate(const GameObject& original, Vec3 worldPosition, GameObject* parent);
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    // A copy of a live object, under the same parent and at the same local place, that takes its place:
    // the original is destroyed at the end of the frame, and every live component of the scene, the
    // copy's own included, remaps its handles into the original tree to their copies.
    GameObject& Replace(GameObject& original);

    void Destroy(GameObject& object);
    void DestroyImmediate(GameObject& object);
    // Marks an object tree to survive scene loads (it must be a root object); templates under it go along.
    void DontDestroyOnLoad(GameObject& object);

    // Live, active objects only, in the order they were made.
    GameObject* Find(std::string_view name) const;
    GameObject* FindIncludingInactive(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;

    // Every live (non-template) object, including inactive ones, in creation order.
    template <class F>
    void ForEachObject(F&& visit) const;
    // Every template object, in creation order.
    template <class F>
    void ForEachTemplate(F&& visit) const;
    std::size_t ObjectCount() const;

    // Frame-loop entry points (called by Engine).
    void FinishBuild();
    void RunStarts();
    void RunUpdates();
    void RunFixedUpdates();
    void RunLateUpdates();
    void SendApplicationFocus(bool focused);
    void SendSceneReturned();
    void FlushDestroys();
    // The objects marked to survive scene loads, with the templates under them.
    struct Kept {
        std::vector<std::unique_ptr<GameObject>> objects;
        std::vector<std::unique_ptr<GameObject>> templates;
    };
    // Moves the kept objects out, for the next scene.
    Kept TakeKeptObjects();
    void AdoptKeptObjects(Kept kept);
    void DestroyAll();

    // Called by GameObject when a component comes alive.
    void ComponentAdded(Component& component);
    void ActivateTree(GameObject& object);
    bool Building() const { return building_; }

  private:
    GameObject& Adopt(std::unique_ptr<GameObject> object, GameObject* parent, bool isTemplate);
    GameObject& CopyTree(const GameObject& original, GameObject* parent, ReferenceMap& copies);
    GameObject& CopyWithReferences(const GameObject& original, GameObject* parent);
    void AwakeTree(GameObject& object);
    void MarkDestroying(GameObject& object);
    void Kill(GameObject& object);
    void Compact();
    template <class F>
    void ForEachActiveComponent(F&& visit);

    Engine& engine_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // may hold holes while iterating_ > 0
    std::vector<std::unique_ptr<GameObject>> templates_;
    std::vector<Ref<GameObject>> pendingDestroy_;
    int iterating_ = 0;
    bool building_ = true;
};

template <class T>
T* Scene::FindObjectOfType() const {
    for (const auto& o : objects_)
        if (o && !o->Destroying() && o->ActiveInHierarchy())
            if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType() const {
    std::vector<T*> found;
    for (const auto& o : objects_)
        if (o && !o->Destroying() && o->ActiveInHierarchy())
            for (const auto& c : o->components())
                if (T* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    return found;
}

template <class F>
void Scene::ForEachObject(F&& visit) const {
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i] && !objects_[i]->Destroying()) visit(*objects_[i]);
}

template <class F>
void Scene::ForEachTemplate(F&& visit) const {
    for (std::size_t i = 0; i < templates_.size(); ++i) visit(*templates_[i]);
}

}  // namespace engine
