#pragma once
// A stone the first boss throws. It flies straight along its direction at a speed picked
// once in [speedMin, speedMax]; with radar it first homes in on the player until within 0.1
// of it, then flies on along its direction. Any hit breaks it. It hurts through whatever
// contact damage its object carries.
#include "core/ICanTakeDamage.h"
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class ChasingStone : public Component, public ICanTakeDamage {
    MS_COMPONENT(ChasingStone, Component)
  public:
    static constexpr float kCaught = 0.1f;

    Handle<GameObject> player;
    float speedMin = 2;
    float speedMax = 3;
    float speed = 0;
    Vec2 direction{0, 0};
    PrefabRef ExplosionFx;
    AudioClipRef destroySound;
    bool isUseRadar = false;
    bool isChasingPlayer = true;

    // Aims from the stone at the player's position + (XOffset, YOffset).
    void Init(float YOffset, float XOffset, bool _isUseRadar);
    void TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2 hitPoint) override;

    void Start() override;
    void Update() override;
    static void Reflect(TypeBuilder<ChasingStone>& t);

  private:
    GameObject* FindPlayer();
};

}  // namespace ms
