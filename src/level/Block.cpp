/*
 * Turns hits into runs of the BoxHitCo routine: OnHeadHit and TakeDamage both end in BoxHit, which
 * starts the routine if the gate is open. The gate is made of isWaitNextHit and currentHitLeft.
 * The routine shuts it on its first line and opens it again a frame later, so several contacts in
 * one frame cost a single hit. Start loads the hit count from maxHit and seeds the random pick
 * that SpawnTreasure draws from.
 */
#include "level/Block.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "core/GameplayNames.h"
#include "level/LevelRandom.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(Block)

void Block::Reflect(TypeBuilder<Block>& t) {
    t.Field("blockTyle", &Block::blockTyle)
        .Field("maxHit", &Block::maxHit)
        .Field("pushEnemyUp", &Block::pushEnemyUp)
        .Field("sizeDetectEnemies", &Block::sizeDetectEnemies)
        .Field("DestroyEffect", &Block::DestroyEffect)
        .Field("Treasure", &Block::Treasure)
        .Field("spawnPoint", &Block::spawnPoint)
        .Field("imageBlockStatic", &Block::imageBlockStatic)
        .Field("soundDestroy", &Block::soundDestroy)
        .Field("soundDestroyVolume", &Block::soundDestroyVolume)
        .Field("soundSpawn", &Block::soundSpawn)
        .Field("soundSpawnVolume", &Block::soundSpawnVolume)
        .Field("currentHitLeft", &Block::currentHitLeft)
        .Field("isWaitNextHit", &Block::isWaitNextHit);
    t.Method("BoxHit", &Block::BoxHit);
}

void Block::Start() {
    // A maxHit of 0 or less still allows one hit: 3 gives 3, 1 gives 1, -2 gives 1. Whatever
    // currentHitLeft held before is overwritten.
    currentHitLeft = maxHit >= 2 ? maxHit : 1;
    random_.seed(LevelRandom::SeedFor(gameObject()));
}

void Block::BoxHit() {
    if (!isWaitNextHit && currentHitLeft > 0) StartRoutine(BoxHitCo());
}

// Amount, push, instigator and hit point are ignored, so a hit for 0 costs the block as much as
// one for 500.
void Block::TakeDamage(int, Vec2, GameObject*, Vec2) {
    BoxHit();
}

Vec2 Block::SpawnPosition() const {
    const GameObject* p = spawnPoint.Get();
    return p ? p->transform().position() : transform().position();
}

bool Block::SpawnTreasure() {
    if (Treasure.empty()) return false;
    // Both bounds are inclusive, hence size - 1: three entries give 0, 1 or 2. The empty check
    // above keeps the unsigned subtraction from wrapping.
    std::uniform_int_distribution<size_t> pick(0, Treasure.size() - 1);
    const PrefabRef& chosen = Treasure[pick(random_)];
    // An unset entry acts as a blank: that hit yields nothing and reports false, which lets a
    // breaking block play soundDestroy.
    if (!chosen) return false;
    Instantiate(scene(), chosen, SpawnPosition(), 0);
    SoundManager::PlaySfx(soundSpawn, soundSpawnVolume);
    return true;
}

void Block::HitEnemiesOnTop() {
    const LayerMask enemies = LayerMask::Layer(Layers::NameToLayer(GameplayNames::kEnemiesLayer));
    std::vector<Collider2D*> hits =
        Physics2D::OverlapCircleAll(scene(), SpawnPosition(), sizeDetectEnemies, enemies);
    std::vector<const GameObject*> done;
    for (Collider2D* c : hits) {
        GameObject& o = c->gameObject();
        // An object with several colliders can turn up several times, so done limits it to one
        // blow. Objects with a Block are passed over too, as TakeDamage on one would spend a hit
        // of that block.
        if (std::find(done.begin(), done.end(), &o) != done.end() || o.GetComponent<Block>()) continue;
        done.push_back(&o);
        if (auto* target = o.GetComponent<ICanTakeDamage>())
            target->TakeDamage(kStompDamage, {0, pushEnemyUp}, &gameObject(), {0, 0});
    }
}

Routine Block::BoxHitCo() {
    isWaitNextHit = true;
    const bool gaveTreasure = SpawnTreasure();
    HitEnemiesOnTop();
    if (Animator* a = GetComponent<Animator>()) a->SetTrigger("hit");
    --currentHitLeft;
    if (currentHitLeft > 0) {
        co_await NextFrame{};
        isWaitNextHit = false;
        co_return;
    }
    // Reached with currentHitLeft at 0. It stays at 0, so a Rocky block goes on refusing hits even
    // after isWaitNextHit is cleared below.
    if (blockTyle == BlockTyle::Rocky) {
        if (SpriteRenderer* sr = gameObject().GetComponentInChildren<SpriteRenderer>())
            sr->sprite = imageBlockStatic;
    } else {
        if (!gaveTreasure) SoundManager::PlaySfx(soundDestroy, soundDestroyVolume);
        if (DestroyEffect) Instantiate(scene(), DestroyEffect, transform().position());
        scene().Destroy(&gameObject());
    }
    co_await NextFrame{};
    isWaitNextHit = false;
}

}  // namespace ms
