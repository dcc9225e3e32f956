#pragma once
// The snail: a walker that always counts hits. The hit that leaves it one hit to go sends
// it into its shell (bool "hit"): it stands there timeBackToAlive seconds, shakes for the
// last one ("shake") and comes out whole again, all its hits back. A hit while it is in
// the shell kills it; a dead snail hops and drops out of the level.
#include "enemies/EnemyAI.h"

namespace ms {

class MonsterSnail : public EnemyAI {
    MS_COMPONENT(MonsterSnail, EnemyAI)
  public:
    static constexpr float kShakeTime = 1;  // seconds of shaking before it comes out
    static constexpr Vec2 kDeathPop{0, 5};  // units/s up as the dead snail starts to fall

    Handle<Animator> anim;  // the shell's bool "hit" and trigger "shake"; animBase when empty
    float timeBackToAlive = 3;

    void Start() override;
    void HitEvent() override;
    void Dead() override;
    void OnRespawn() override;

    static void Reflect(TypeBuilder<MonsterSnail>& t);

  private:
    Routine ShellCo();
    void ShellBool(bool value);
};

}  // namespace ms
