#pragma once
// A bird that walks (or hovers, with gravity 0) like the patrol shooter until the hero
// enters its BirdDetectPlayerHelper area; then it flies straight at the hero, a little
// above the feet (offsetPlayerY), and keeps facing the hero. Dead, it tumbles out of the
// level through everything.
#include "enemies/EnemyAI.h"

namespace ms {

class BirdAI : public EnemyAI {
    MS_COMPONENT(BirdAI, EnemyAI)
  public:
    static constexpr Vec2 kDeathPop{0, 7};  // units/s up as the dead bird starts to fall

    bool chasePlayer = true;
    float chaseSpeed = 3;
    float offsetPlayerY = 0.5f;
    float finishDistance = 0.5f;  // it stops this close to its aim point
    Handle<Animator> animator;    // animBase when left empty
    std::string hitEventName = "n/a";
    std::string deadEventName = "n/a";
    bool isChasing = false;
    Vec2 _directionFace{0, 0};

    void Start() override;
    void LateUpdate() override;
    void HitEvent() override;
    void Dead() override;
    void OnRespawn() override;

    static void Reflect(TypeBuilder<BirdAI>& t);
};

}  // namespace ms
