#pragma once
// A small fish that dies to any hit: DestroyEffect at its position and rotation, deadSound
// at deadSoundVolume, the loot, and it is gone at once. It swims by its animation or a path
// given in the level data.
#include "core/ICanTakeDamage.h"
#include "enemies/ILivingEnemy.h"
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class FishAI : public Component, public ICanTakeDamage, public ILivingEnemy {
    MS_COMPONENT(FishAI, Component)
  public:
    // Counted by the trace and the route checks while it lives.
    bool IsLivingEnemy() const override { return !dead_; }
    PrefabRef DestroyEffect;
    AudioClipRef deadSound;
    float deadSoundVolume = 0.5f;

    void TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2 hitPoint) override;
    static void Reflect(TypeBuilder<FishAI>& t);

  private:
    bool dead_ = false;  // the object goes at the end of the frame; a second hit meanwhile is nothing
};

}  // namespace ms
