#pragma once
// A treasure box that opens at the first hit of any kind, once: the item spawner on the
// same object (the loot drop's EnemySpawnItem, asked through its SpawnItem operation)
// releases its items, the collider is switched off and `sound` plays; a ChangeSprite box
// then shows changeSprite and stays, a Destroyable one shows destroyFX and is destroyed.
// Bumped from below (BoxHit) it also stops the player's jump.
#include "core/ICanTakeDamage.h"
#include "core/IHeadHit.h"
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/render/SpriteAsset.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class BrokenTreasure : public Component, public ICanTakeDamage, public IHeadHit {
    MS_COMPONENT(BrokenTreasure, Component)
  public:
    enum class BlockTyle : int32_t { Destroyable = 0, ChangeSprite = 1 };
    static constexpr const char* kItemSpawnerType = "EnemySpawnItem";

    BlockTyle blockTyle = BlockTyle::Destroyable;
    SpriteAsset changeSprite;
    PrefabRef destroyFX;
    float volume = 0.6f;
    AudioClipRef sound;
    bool isWorked = false;

    void BoxHit();
    void OnHeadHit() override { BoxHit(); }
    void TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2 hitPoint) override;
    void DestroyAndGivePlayerProp();
    static void Reflect(TypeBuilder<BrokenTreasure>& t);

  private:
    void SpawnItems();
};

}  // namespace ms

MS_ENUM_NAMES(ms::BrokenTreasure::BlockTyle, "Destroyable", "ChangeSprite")
