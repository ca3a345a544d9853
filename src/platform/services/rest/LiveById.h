#pragma once
// An object that the page answers later, by an id of its own: the page keeps only the id, so an answer
// for an object that is gone finds nothing instead of a dangling pointer.

#include <map>

namespace services {

template <class T>
class LiveById {
  public:
    explicit LiveById(T* self) : id_(++Last()) { Objects()[id_] = self; }
    ~LiveById() { Objects().erase(id_); }
    LiveById(const LiveById&) = delete;
    LiveById& operator=(const LiveById&) = delete;

    unsigned Id() const { return id_; }
    // The live object of that id, or null.
    static T* Find(unsigned id) {
        auto it = Objects().find(id);
        return it == Objects().end() ? nullptr : it->second;
    }

  private:
    static std::map<unsigned, T*>& Objects() {
        static std::map<unsigned, T*> objects;
        return objects;
    }
    static unsigned& Last() {
        static unsigned last = 0;
        return last;
    }

    unsigned id_;
};

}  // namespace services
