/*
 * Opens a box once and releases its contents. Attacks, BoxHit and DestroyAndGivePlayerProp all go
 * through TakeDamage, where isWorked lets the first call in and turns later ones away. The items
 * come out before the box is destroyed, because the spawner is a component of the same object.
 */
#include "level/BrokenTreasure.h"

#include "audio/SoundManager.h"
#include "level/LevelPlayer.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfo.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(BrokenTreasure)

void BrokenTreasure::Reflect(TypeBuilder<BrokenTreasure>& t) {
    t.Field("blockTyle", &BrokenTreasure::blockTyle)
        .Field("changeSprite", &BrokenTreasure::changeSprite)
        .Field("destroyFX", &BrokenTreasure::destroyFX)
        .Field("volume", &BrokenTreasure::volume)
        .Field("sound", &BrokenTreasure::sound)
        .Field("isWorked", &BrokenTreasure::isWorked);
    t.Method("BoxHit", &BrokenTreasure::BoxHit);
    t.Method("DestroyAndGivePlayerProp", &BrokenTreasure::DestroyAndGivePlayerProp);
}

void BrokenTreasure::SpawnItems() {
    // The spawner is found by type name and called by operation name, so this code does not depend
    // on its class. If no such type is registered, the box still opens, without items.
    const TypeInfo* spawner = TypeRegistry::Find(kItemSpawnerType);
    if (!spawner) return;
    // The search ends at the first live match, so a second spawner on the box would not be used.
    for (const auto& c : gameObject().components())
        if (!c->IsBeingDestroyed() && c->GetType().IsA(*spawner)) {
            c->CallMethod("SpawnItem");
            return;
        }
}

void BrokenTreasure::TakeDamage(int, Vec2, GameObject*, Vec2) {
    if (isWorked) return;
    // Set before the items are released, so a hit arriving during the release cannot open the box
    // again.
    isWorked = true;
    SpawnItems();
    if (Collider2D* c = GetComponent<Collider2D>()) c->SetEnabled(false);
    SoundManager::PlaySfx(sound, volume);
    if (blockTyle == BlockTyle::ChangeSprite) {
        if (SpriteRenderer* sr = gameObject().GetComponentInChildren<SpriteRenderer>())
            sr->sprite = changeSprite;
        return;
    }
    if (destroyFX) Instantiate(scene(), destroyFX, transform().position());
    scene().Destroy(&gameObject());
}

void BrokenTreasure::BoxHit() {
    Player* player = LevelPlayer::Find(scene());
    TakeDamage(0, {0, 0}, player ? &player->gameObject() : nullptr, {0, 0});
    // This happens even if the box was already open and TakeDamage returned early. Sideways speed
    // is kept: (3, 8) becomes (3, 0).
    if (player) player->velocity.y = 0;
}

void BrokenTreasure::DestroyAndGivePlayerProp() {
    Player* player = LevelPlayer::Find(scene());
    TakeDamage(0, {0, 0}, player ? &player->gameObject() : nullptr, {0, 0});
}

}  // namespace ms
