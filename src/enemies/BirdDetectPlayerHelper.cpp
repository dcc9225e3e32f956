/*
 * Sets a bird's `isChasing` when an object with a Player component enters the trigger; leaving the
 * area does not end the chase.
 */
#include "enemies/BirdDetectPlayerHelper.h"

#include "enemies/BirdAI.h"
#include "platform/physics/Collider2D.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(BirdDetectPlayerHelper)

void BirdDetectPlayerHelper::Reflect(TypeBuilder<BirdDetectPlayerHelper>& t) {
    t.Field("bird", &BirdDetectPlayerHelper::bird);
}

void BirdDetectPlayerHelper::Start() {
    // A bird set in the scene takes precedence over the parent search.
    if (!bird) bird = gameObject().GetComponentInParent<BirdAI>();
}

void BirdDetectPlayerHelper::OnTriggerEnter2D(Collider2D& other) {
    BirdAI* b = bird.Get();
    if (!b || b->isDead || !b->chasePlayer) return;
    if (other.gameObject().GetComponent<Player>()) b->isChasing = true;
}

}  // namespace ms
