#pragma once
// Contact damage for anything on targetLayer that takes damage: a target staying in this
// object's trigger takes Damage, then the object rests damageRate seconds (repeatDamage)
// or stays spent until it is activated again. The hero is also knocked back by
// pushTargetForce, the way GiveDamageToPlayer pushes it. A FallTo object (a falling stone,
// a dropping crate) spares a rising hero: it hurts only what it falls onto.
//
// The instigator is Owner, or this object when unset. The hit point is left unknown (zero):
// the receiver shows its hurt effect at the instigator, which is where the hit came from.
#include "platform/math/Vec2.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Reflect.h"

namespace ms {

class GiveDamageToTarget : public Component {
    MS_COMPONENT(GiveDamageToTarget, Component)
  public:
    enum class DEALDAMAGETOPLAYER : int32_t { Contact = 0, FallTo = 1 };

    DEALDAMAGETOPLAYER deadDamageToPlayer = DEALDAMAGETOPLAYER::Contact;
    Handle<GameObject> Owner;
    int Damage = 20;
    LayerMask targetLayer;
    Vec2 pushTargetForce{0, 0};
    bool repeatDamage = true;
    float damageRate = 0.1f;
    bool isWorked = false;

    void OnEnable() override;
    void OnTriggerStay2D(Collider2D& other) override;
    static void Reflect(TypeBuilder<GiveDamageToTarget>& t);

  private:
    Routine RestCo();
};

}  // namespace ms

MS_ENUM_NAMES(ms::GiveDamageToTarget::DEALDAMAGETOPLAYER, "Contact", "FallTo")
