#pragma once
// Base of everything a scene holds (objects and components). Every live Object has a slot
// in the process-wide registry; a Handle names the slot plus its generation, so it reads
// as empty once its target is destroyed, even if the slot is reused.
#include <cstdint>
#include <string>
#include <vector>

namespace ms {

struct ObjectId {
    uint32_t index = 0;  // 0 is never a valid slot
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    // Identity number, unique within a run, counting up from 1 in creation order (so the
    // same run of data and input gives the same numbers).
    int GetInstanceID() const { return instanceId_; }

    // Resolves a slot to the live object, or nullptr when it was destroyed.
    static Object* Resolve(ObjectId id);
    // Number of live objects; tests and the leak check at shutdown read it.
    static size_t LiveCount();
    // Restarts instance numbering; only for a fresh engine with no live objects.
    static void ResetInstanceCounter();

  private:
    ObjectId id_;
    int instanceId_;
};

}  // namespace ms
