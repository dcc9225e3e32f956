#pragma once
// Contact damage: while the playing hero stays in this object's trigger, it is hurt by
// DamageToPlayer at most once every rateDamage seconds and knocked back by pushPlayerBack,
// away from the object sideways and against its own vertical motion (a rising hero is
// pushed down, a falling one up). With canBeKillOnHead a hero above the head height
// (headPoint, or this object's own position) stomps it instead: the hero bounces with
// pushPlayerBeJumpOn and this object takes damageOnHead if it can take damage at all.
// DamageToPlayer 0 neither hurts nor pushes; isDestroyWhenHitPlayer removes the object
// (showing DestroyFx) after its first hit.
#include "platform/data/Prefab.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

namespace ms {

class Player;

class GiveDamageToPlayer : public Component {
    MS_COMPONENT(GiveDamageToPlayer, Component)
  public:
    bool isDestroyWhenHitPlayer = false;
    PrefabRef DestroyFx;
    int DamageToPlayer = 35;
    float rateDamage = 0.02f;  // seconds between two hits at least
    Vec2 pushPlayerBack{8, 5};
    float nextDamage = 0;  // time of the last hit
    bool canBeKillOnHead = false;
    Vec2 pushPlayerBeJumpOn{0, 6};
    int damageOnHead = 0;
    Handle<GameObject> headPoint;

    // The knock-back `push` of a hazard standing at `from`: x away from it (a hero level with
    // it goes right), y against the hero's vertical velocity (a hero at rest is pushed down).
    static Vec2 KnockBack(Vec2 push, const Player& hero, Vec2 from);

    void OnTriggerStay2D(Collider2D& other) override;
    static void Reflect(TypeBuilder<GiveDamageToPlayer>& t);

  private:
    float HeadHeight() const;

    bool hasHit_ = false;
};

}  // namespace ms
