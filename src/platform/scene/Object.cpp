/*
 * Gives each live Object a registry slot and turns ids back into pointers. The constructor takes a
 * freed slot if there is one and copies its generation into the id; the destructor raises that
 * generation, so older ids stop matching.
 */
#include "platform/scene/Object.h"

#include <cassert>

namespace ms {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
    int nextInstanceId = 1;
};

Registry& Reg() {
    static Registry r;
    return r;
}

}  // namespace

Object::Object() {
    Registry& r = Reg();
    uint32_t index;
    if (!r.freeSlots.empty()) {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back({});
    }
    r.slots[index].object = this;
    id_ = {index, r.slots[index].generation};
    instanceId_ = r.nextInstanceId++;
    ++r.live;
}

Object::~Object() {
    Registry& r = Reg();
    Slot& s = r.slots[id_.index];
    assert(s.object == this);
    s.object = nullptr;
    // If slot 5 was at generation 1, the id (5, 1) stops resolving here, and the next object to
    // take the slot gets (5, 2).
    ++s.generation;
    r.freeSlots.push_back(id_.index);
    --r.live;
}

Object* Object::Resolve(ObjectId id) {
    Registry& r = Reg();
    if (id.index == 0 || id.index >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

size_t Object::LiveCount() {
    return Reg().live;
}

void Object::ResetInstanceCounter() {
    Reg().nextInstanceId = 1;
}

}  // namespace ms
