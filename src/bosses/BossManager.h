#pragma once
// The base of every boss: the arena trigger starts the fight through Play (also callable by
// name, "Play"). The base does nothing.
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
    static void Reflect(TypeBuilder<BossManager>& t);
};

}  // namespace ms
