#pragma once
// Throwing grenades. The controller checks the rate and CheckPlayer (always true with
// ThrowAuto, else a circle of radiusDetectPlayer at checkPoint touching the player), calls
// Action and plays the throw; the animation's event calls Throw, which makes a Grenade at
// throwPosition and pushes it off at angleThrow degrees facing right (135 degrees facing
// left) with throwForce and a spin of addTorque.
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Reflect.h"

namespace ms {

class EnemyThrowAttack : public Component {
    MS_COMPONENT(EnemyThrowAttack, Component)
  public:
    enum class ThrowAction : int32_t { WaitPlayerInRange = 0, ThrowAuto = 1 };
    static constexpr float kLeftThrowAngle = 135;  // degrees

    ThrowAction throwAction = ThrowAction::WaitPlayerInRange;
    float angleThrow = 60;  // degrees
    float throwForce = 300;
    float addTorque = 100;
    float throwRate = 0.5f;
    Handle<GameObject> throwPosition;  // the own object when left empty
    PrefabRef _Grenade;
    float delayWhenContactGround = 0;
    int makeDamage = 100;
    float radius = 3;
    AudioClipRef soundAttack;
    PrefabRef fireFX;
    float lastShoot = -999;
    LayerMask targetPlayer;
    Handle<GameObject> checkPoint;  // the own object when left empty
    float radiusDetectPlayer = 5;
    bool isAttacking = false;

    bool AllowAction() const;
    bool CheckPlayer();
    void Action();
    // The grenade thrown, or null without a template. Valid this frame.
    GameObject* Throw(bool isFacingRight);

    // In a level with an object pool the grenades are its copies (a few per thrower), so a
    // long fight makes and frees none; without one each throw makes its own.
    static constexpr int kPooledGrenades = 3;
    void Start() override;
    static void Reflect(TypeBuilder<EnemyThrowAttack>& t);

  private:
    bool pooled_ = false;
};

}  // namespace ms

MS_ENUM_NAMES(ms::EnemyThrowAttack::ThrowAction, "WaitPlayerInRange", "ThrowAuto")
