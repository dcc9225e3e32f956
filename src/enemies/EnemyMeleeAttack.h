#pragma once
// A blow in front of an enemy. The controller asks CheckPlayer (a ray of detectDistance
// ahead from checkPoint) and the rate, plays the blow, and the animation's events call
// Check4Hit at the blow (a circle of meleeAttackZone at meleePoint hurts what it touches)
// and EndCheck4Hit at the end (EndAttack follows 1 s later).
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"

namespace ms {

class EnemyMeleeAttack : public Component {
    MS_COMPONENT(EnemyMeleeAttack, Component)
  public:
    static constexpr float kEndAttackDelay = 1;

    LayerMask targetPlayer;
    Handle<GameObject> checkPoint;  // required; the own object (with one error line) when missing
    Handle<GameObject> meleePoint;  // the own object when left empty
    float detectDistance = 1;
    float meleeRate = 1;
    float lastShoot = 0;
    bool isAttacking = false;
    Handle<GameObject> MeleeObj;  // the weapon, shown only on melee enemies
    float meleeAttackZone = 0.7f;
    float meleeAttackCheckPlayer = 0.1f;
    int meleeDamage = 20;
    std::vector<AudioClipRef> soundAttacks;

    // More than meleeRate seconds since lastShoot.
    bool AllowAction() const;
    bool CheckPlayer(bool isFacingRight);
    void Action();
    void Check4Hit();
    void EndCheck4Hit();
    void EndAttack() { isAttacking = false; }

    static void Reflect(TypeBuilder<EnemyMeleeAttack>& t);

  private:
    bool warnedCheckPoint_ = false;
};

}  // namespace ms
