#pragma once
// What a copy made by Instantiate knows about its original: for every object and component of the
// original tree, its counterpart in the copy. A component whose fields point into its own tree (a row
// pointing at its labels, say) remaps them with it, so that the copy points at its own parts; handles to
// anything outside the tree stay as they were.

#include <unordered_map>

#include "platform/engine/Ref.h"

namespace engine {

class ReferenceMap {
  public:
    void Add(const Object& original, Object& copy) { copies_[&original] = &copy; }

    // Points the handle at the copy of its target when the target is part of the copied tree.
    template <class T>
    void Remap(Ref<T>& handle) const {
        T* target = handle.Get();
        if (!target) return;
        auto it = copies_.find(static_cast<const Object*>(target));
        if (it != copies_.end()) handle = static_cast<T*>(it->second);
    }

  private:
    std::unordered_map<const Object*, Object*> copies_;
};

}  // namespace engine
