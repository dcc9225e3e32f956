#pragma once
// The base of every boss: the arena trigger starts the fight through Play (also callable by
// name, "Play"). The base does nothing.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class BossManager : public Component {
    MS_COMPONENT(BossManager, Component)
  public:
    virtual void Play() {}
    // The trace's view of a fight: health now and at most, and whether the fight runs.
    virtual int BossHealth() const { return 0; }
    virtual int BossMaxHealth() const { return 0; }
    virtual bool IsFighting() const { return false; }
    // What the boss is doing now, one word ("walking", "stunned", ...); empty when it does
    // not say (the trace then leaves it out).
    virtual std::string BossState() const { return {}; }
    static void Reflect(TypeBuilder<BossManager>& t);
};

// Starts the fight of the boss on `boss`. A BossManager starts its own helpers (its
// schedule) when it is ready, so it is called alone; a plain boss component (BOSS_2,
// BOSS_3) hears the operation "Play" by name.
void StartBossFight(GameObject& boss);

}  // namespace ms
