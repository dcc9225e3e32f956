#pragma once
// An enemy that blows itself up. Attack arms it; every frame after that, once something of
// targetPlayer comes within checkRadius of checkPoint, it stops (IDLE), blinks
// ("bomberBlinking"), plays soundActiveBomb and delayBlowUp seconds later BlowUp makes the
// enemyBomb Miner go off at the enemy's position, and the enemy takes a killing explosive
// hit. An enemy of this attack type killed any other way blows up too (the enemy base calls
// BlowUp), and BlowUp runs once.
//
// States: idle -> armed (Attack) -> blowing (delayBlowUp s) -> blown (mine exploded, owner gone).
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"

namespace ms {

class Enemy;

class EnemyBomberAttack : public Component {
    MS_COMPONENT(EnemyBomberAttack, Component)
  public:
    static constexpr float kKillingDamage = 2147483648.0f;

    LayerMask targetPlayer;
    Handle<GameObject> checkPoint;  // the own object when left empty
    float checkRadius = 2;
    PrefabRef enemyBomb;  // a template carrying a Miner
    int damageMax = 100;
    float damageRadius = 5;
    bool allowCheckTarget = false;
    float delayBlowUp = 1;
    AudioClipRef soundActiveBomb;
    bool isBlowingUp = false;
    bool isBlewUp = false;
    Handle<Enemy> ownerEnemy;

    void Attack() { allowCheckTarget = true; }
    void BlowUp();

    void Awake() override;
    void Update() override;
    static void Reflect(TypeBuilder<EnemyBomberAttack>& t);

  private:
    Routine BlowUpCo();
};

}  // namespace ms
