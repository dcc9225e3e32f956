#pragma once
// A hit-turned rotator: each hit while it is not already turning turns `target` by
// `angleStep` degrees (linearly, `speedRotate` of the turn per second), with the animation
// bool "open" on while it turns.
#include "core/ICanTakeDamage.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace ms {

class Animator;

class RotateObjController : public Component, public ICanTakeDamage {
    MS_COMPONENT(RotateObjController, Component)
  public:
    Handle<Animator> anim;
    float angleStep = 45;  // degrees per hit
    Handle<GameObject> target;
    float speedRotate = 10;  // share of the turn per second
    bool isRotating = false;

    void TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2 hitPoint) override;
    static void Reflect(TypeBuilder<RotateObjController>& t);

  private:
    Routine RotateCo();
};

}  // namespace ms
