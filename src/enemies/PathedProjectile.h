#pragma once
// A shot that flies straight to a fixed destination at _speed units per second and vanishes
// there (with DestroyEffect). It hurts nobody itself; with canBeKill an attack destroys it,
// and a dart of the hero's that does so earns pointToGivePlayer points.
#include "core/ICanTakeDamage.h"
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class PathedProjectile : public Component, public ICanTakeDamage {
    MS_COMPONENT(PathedProjectile, Component)
  public:
    static constexpr float kArrivedSq = 0.01f;  // squared distance that counts as arrived

    Handle<GameObject> _destination;
    float _speed = 0;
    bool canBeKill = true;
    PrefabRef DestroyEffect;
    int pointToGivePlayer = 0;
    AudioClipRef soundDestroy;
    float soundDestroyVolume = 0.5f;

    void Initalize(GameObject* destination, float speed);
    void TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2 hitPoint) override;

    void Update() override;
    static void Reflect(TypeBuilder<PathedProjectile>& t);

  private:
    void Vanish();
    bool gone_ = false;
};

}  // namespace ms
