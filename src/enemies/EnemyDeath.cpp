/*
 * Decides whether a component counts as a living enemy and carries out the shared end of a dead
 * one. Leave hands a FALLOUT body its starting velocity, and FallOutStep can carry a body on from
 * such a velocity, frame by frame.
 */
#include "enemies/EnemyDeath.h"

#include "enemies/Enemy.h"
#include "enemies/ILivingEnemy.h"
#include "mechanics/Controller2D.h"
#include "platform/data/Prefab.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace ms {

// Enemy is tested first, so a component that is both kinds is judged by isDead alone and
// IsLivingEnemy is not asked.
bool ILivingEnemy::Counts(const Component& c) {
    if (const auto* e = dynamic_cast<const Enemy*>(&c)) return !e->isDead;
    if (const auto* e = dynamic_cast<const ILivingEnemy*>(&c)) return e->IsLivingEnemy();
    return false;
}

void EnemyDeath::DisableColliders(GameObject& object, bool children) {
    if (children) {
        for (Collider2D* c : object.GetComponentsInChildren<Collider2D>(true)) c->SetEnabled(false);
        return;
    }
    for (Collider2D* c : object.GetComponents<Collider2D>()) c->SetEnabled(false);
}

void EnemyDeath::FallOutStep(Controller2D* motor, Transform& transform, Vec2& velocity, float dt) {
    // Speed changes before the move. From the pop of 8 the rise ends after 8 / 35, about 0.23 s.
    velocity.y -= kFallOutGravity * dt;
    if (motor)
        motor->Move(velocity * dt, false);
    else
        transform.SetPosition(transform.position() + velocity * dt);
}

void EnemyDeath::Leave(GameObject& object, DIEBEHAVIOR behavior, const PrefabRef& destroyEffect,
                       Vec2& velocity, Controller2D* motor, float normalLifetime) {
    switch (behavior) {
        case DIEBEHAVIOR::FALLOUT:
            if (motor) motor->HandlePhysic = false;
            velocity = kFallOutPop;
            object.scene().Destroy(&object, kFallOutLifetime);
            break;
        case DIEBEHAVIOR::BLOWUP:
            Enemy::SpawnPooled(destroyEffect, object.transform().position());
            object.scene().Destroy(&object);
            break;
        case DIEBEHAVIOR::NORMAL:
            // Zero still schedules the end; a negative value is the mark for keeping the body.
            if (normalLifetime >= 0) object.scene().Destroy(&object, normalLifetime);
            break;
    }
}

}  // namespace ms
