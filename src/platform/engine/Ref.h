#pragma once
// Checked weak handles to engine objects (game objects and components).
//
// Every Object takes a slot in a process-wide table when it is made and frees it when it dies; the slot's
// generation counts up on every free, so a Ref made before is detected as stale instead of dangling.
// A stale or empty Ref compares equal to nullptr; dereferencing it throws DeadRefError, which the frame
// loop catches and logs. The table is touched only from the main thread.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class DeadRefError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

class Object;

class ObjectTable {
  public:
    struct Id {
        std::uint32_t index = 0;
        std::uint32_t generation = 0;  // 0 never names a live object
        friend bool operator==(Id, Id) = default;
    };
    static Id Add(Object* object);
    static void Remove(Id id);
    static Object* Get(Id id);

  private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<std::uint32_t>& FreeSlots();
};

// Base of everything a Ref can point at. Not copyable: copies are made on purpose by Instantiate.
class Object {
  public:
    Object() : id_(ObjectTable::Add(this)) {}
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { ObjectTable::Remove(id_); }
    ObjectTable::Id Id() const { return id_; }

  private:
    ObjectTable::Id id_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? static_cast<const Object*>(object)->Id() : ObjectTable::Id{}) {}
    Ref(T& object) : Ref(&object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The object, or nullptr when it has died or was never set.
    T* Get() const { return static_cast<T*>(ObjectTable::Get(id_)); }
    bool Alive() const { return Get() != nullptr; }
    explicit operator bool() const { return Alive(); }

    T& operator*() const { return Checked(); }
    T* operator->() const { return &Checked(); }

    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.Alive(); }
    friend bool operator==(const Ref& a, const Ref& b) {
        T* pa = a.Get();
        return pa == b.Get();
    }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

  private:
    T& Checked() const {
        T* object = Get();
        if (!object) throw DeadRefError("dereferenced a destroyed or empty object handle");
        return *object;
    }
    ObjectTable::Id id_{};
};

}  // namespace engine
