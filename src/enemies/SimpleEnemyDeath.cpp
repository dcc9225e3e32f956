/*
 * Holds the shared steps of enemy deaths, some as stand-alone helpers and one as a death played
 * over time. Begin picks the course from DIEBEHAVIOR; after FALLOUT the owner has to keep calling
 * Fall, which moves the body with the velocity_ and falling_ that Begin set. Each case in Begin
 * schedules the removal itself, so Fall does not end the death.
 */
#include "enemies/SimpleEnemyDeath.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "mechanics/Controller2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace ms {

void SimpleEnemyDeath::DropLoot(GameObject& body) {
    body.SendMessage("SpawnItem");
}

void SimpleEnemyDeath::Vanish(Component& owner, const PrefabRef& effect, bool keepRotation,
                              const AudioClipRef& sound, float volume) {
    if (effect) {
        const Transform& t = owner.transform();
        Instantiate(owner.scene(), effect, t.position(), keepRotation ? t.rotation() : 0.f);
    }
    SoundManager::PlaySfx(sound, volume);
    // Loot is asked for before Destroy, while the object can still answer the message.
    DropLoot(owner.gameObject());
    owner.scene().Destroy(&owner.gameObject());
}

void SimpleEnemyDeath::Launch(Rigidbody2D& body, Vec2 force) {
    body.bodyType = RigidbodyType2D::Dynamic;
    body.isKinematic = false;
    // The force acts for one physics step and replaces the old velocity: 300 at mass 2 with a step
    // of 0.02 s gives 3 units/s. A mass of 0 or less counts as 1.
    const float mass = body.mass > 0 ? body.mass : 1.f;
    body.velocity = force * (Time::fixedDeltaTime() / mass);
}

void SimpleEnemyDeath::Reward(int points) {
    if (GameManager* gm = GameManager::Instance.Get()) gm->AddPoint(points);
}

void SimpleEnemyDeath::SilenceColliders(GameObject& body, bool children) {
    const std::vector<Collider2D*> colliders =
        children ? body.GetComponentsInChildren<Collider2D>(true) : body.GetComponents<Collider2D>();
    for (Collider2D* c : colliders) c->SetEnabled(false);
}

void SimpleEnemyDeath::Begin(DIEBEHAVIOR how, Component& owner, const PrefabRef& destroyEffect) {
    Scene& scene = owner.scene();
    switch (how) {
        case DIEBEHAVIOR::FALLOUT:
            if (auto* motor = owner.GetComponent<Controller2D>()) motor->HandlePhysic = false;
            velocity_ = kPop;
            falling_ = true;
            scene.Destroy(&owner.gameObject(), kLinger);
            break;
        case DIEBEHAVIOR::BLOWUP:
            Enemy::SpawnPooled(destroyEffect, owner.transform().position());
            scene.Destroy(&owner.gameObject());
            break;
        case DIEBEHAVIOR::NORMAL:
            scene.Destroy(&owner.gameObject(), kLinger);
            break;
    }
}

void SimpleEnemyDeath::Fall(Transform& body, float dt) {
    if (!falling_) return;
    // Speed changes before the move, so the first step already includes gravity.
    velocity_.y -= kGravity * dt;
    body.Translate(velocity_ * dt);
}

}  // namespace ms
