/*
 * Maps Ids to live objects through a table of reusable slots. Add takes a freed slot or appends
 * one, Remove empties it and raises its generation, and Get answers only when the generations
 * match.
 */
#include "platform/engine/Ref.h"

namespace engine {

// Built at the first call, so objects made during static initialization find it ready.
std::vector<ObjectTable::Slot>& ObjectTable::Slots() {
    static std::vector<Slot> slots(1);  // slot 0 stays empty so a zero Id names nothing
    return slots;
}

std::vector<std::uint32_t>& ObjectTable::FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}

ObjectTable::Id ObjectTable::Add(Object* object) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    return {index, slots[index].generation};
}

void ObjectTable::Remove(Id id) {
    auto& slots = Slots();
    // A second Remove with the same Id stops here, which keeps a slot from being listed as free
    // twice.
    if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation) return;
    Slot& slot = slots[id.index];
    slot.object = nullptr;
    // After {3, 1} is removed, slot 3 is handed out as {3, 2} and the old Id finds nothing. On
    // wrapping round, 0 is skipped because it marks an empty Id.
    if (++slot.generation == 0) slot.generation = 1;
    FreeSlots().push_back(id.index);
}

Object* ObjectTable::Get(Id id) {
    auto& slots = Slots();
    if (id.generation == 0 || id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace engine
