#pragma once
// A creature that bobs up and down by its animation or a path of the level data and dies
// to any hit: destroyFX at its position (no rotation), deadSound, the loot, gone at once.
#include "core/ICanTakeDamage.h"
#include "enemies/ILivingEnemy.h"
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class MonsterUpDown : public Component, public ICanTakeDamage, public ILivingEnemy {
    MS_COMPONENT(MonsterUpDown, Component)
  public:
    // Counted by the trace and the route checks while it lives.
    bool IsLivingEnemy() const override { return !dead_; }
    PrefabRef destroyFX;
    AudioClipRef deadSound;

    void TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2 hitPoint) override;
    static void Reflect(TypeBuilder<MonsterUpDown>& t);

  private:
    bool dead_ = false;  // the object goes at the end of the frame; a second hit meanwhile is nothing
};

}  // namespace ms
