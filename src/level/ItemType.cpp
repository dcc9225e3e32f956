/*
 * Runs a pickup from its appearance to its reward. Init, when used, must come before StartCo reads
 * gravity and forceSpawn; StartCo then prepares the collider and body and opens allowCollect.
 * Collect checks that gate and isCollected, leaves the choice of reward to GiveReward, and ends
 * with the sound, the effect and the destroy.
 */
#include "level/ItemType.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/ILevelPlayer.h"
#include "core/SpawnSystemHelper.h"
#include "level/LevelPlayer.h"
#include "level/LevelRandom.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(ItemType)

void ItemType::Reflect(TypeBuilder<ItemType>& t) {
    t.Field("itemType", &ItemType::itemType)
        .Field("amount", &ItemType::amount)
        .Field("soundVol", &ItemType::soundVol)
        .Field("sound", &ItemType::sound)
        .Field("gravity", &ItemType::gravity)
        .Field("timeLiveAfterSpawned", &ItemType::timeLiveAfterSpawned)
        .Field("forceSpawn", &ItemType::forceSpawn)
        .Field("effect", &ItemType::effect)
        .Field("isCollected", &ItemType::isCollected)
        .Field("allowCollect", &ItemType::allowCollect);
    t.Method("Collect", &ItemType::Collect);
}

void ItemType::Init(bool useGravity, Vec2 pushForce) {
    gravity = useGravity;
    // A push shorter than 0.00001 (squared, 1e-10) counts as zero, which avoids an exact float
    // comparison.
    if (pushForce.SqrLength() >= 1e-10f) forceSpawn = pushForce;
}

void ItemType::Start() {
    StartRoutine(StartCo());
}

Routine ItemType::StartCo() {
    Collider2D* collider = GetComponent<Collider2D>();
    // A placed pickup ends the routine here, so the lifetime at the end never applies to it.
    if (!gravity) {
        if (collider) collider->isTrigger = true;
        allowCollect = true;
        co_return;
    }
    Rigidbody2D* body = gameObject().AddComponent<Rigidbody2D>();
    random_.seed(LevelRandom::SeedFor(gameObject()));
    body->velocity = {LevelRandom::Range(random_, -forceSpawn.x, forceSpawn.x), forceSpawn.y};
    body->freezeRotation = true;
    rig_ = body;
    if (collider) collider->isTrigger = false;
    // A minimum wait whatever the throw: even a pickup with no upward speed stays closed to the
    // player for 0.1 seconds.
    co_await WaitForSeconds{kSpawnSettle};
    // The wait captures a handle and looks the body up at each test, so a body removed meanwhile
    // ends the wait instead of leaving a dangling pointer.
    Handle<Rigidbody2D> rig = rig_;
    co_await WaitWhile{[rig] {
        const Rigidbody2D* b = rig.Get();
        return b && b->velocity.y > 0;
    }};
    allowCollect = true;
    // The lifetime starts only now, so the time spent rising does not shorten the 6 default
    // seconds in which the player can take it.
    co_await WaitForSeconds{timeLiveAfterSpawned};
    scene().Destroy(&gameObject());
}

void ItemType::Collect() {
    if (!allowCollect || isCollected) return;
    // Contact calls Collect repeatedly, so the flag goes up before anything is given.
    isCollected = true;
    GiveReward();
    SoundManager::PlaySfx(sound, soundVol);
    // The effect is a separate pooled object, so it can go on showing after the pickup is
    // destroyed; when the pool gives none, the pickup is collected without it.
    if (effect)
        if (GameObject* fx = SpawnSystemHelper::GetNextObject(effect, true))
            fx->transform().SetPosition(transform().position());
    scene().Destroy(&gameObject());
}

// `amount` counts for coins, darts and hearts; the triple dart ignores it. An early return here
// does not stop Collect, which still plays the sound and destroys the pickup.
void ItemType::GiveReward() {
    switch (itemType) {
        case Type::coin:
            GlobalValue::SetSavedCoins(GlobalValue::SavedCoins() + amount);
            return;
        case Type::dart:
            if (GameManager* game = GameManager::Instance.Get())
                game->AddBullet(amount);
            else
                Log::Info("ItemType '" + gameObject().name() + "': no GameManager; the darts are not given");
            return;
        case Type::hearth:
        case Type::tripleDart: {
            Player* player = LevelPlayer::Find(scene());
            if (!player) return;
            const bool heart = itemType == Type::hearth;
            ILevelPlayer* ops =
                LevelPlayer::Operations(*player, *this, heart ? "GiveHealth" : "SetTripleDarts");
            if (!ops) return;
            if (heart)
                ops->GiveHealth(amount, &gameObject());
            else
                ops->SetTripleDarts();
            return;
        }
    }
}

}  // namespace ms
