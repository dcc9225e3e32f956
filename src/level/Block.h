#pragma once
// A block bumped from below or hit by any attack. Each hit (one at a time: a hit being
// handled ignores further ones until the next frame) pops one of `Treasure`, chosen at
// random, out at spawnPoint, kills whatever enemy stands on the block (10000 damage with
// an upward push of pushEnemyUp to every object on the layer "Enemies" within
// sizeDetectEnemies of spawnPoint) and fires the animation trigger "hit". After the last
// of max(1, maxHit) hits a Rocky block shows imageBlockStatic and stays as plain solid
// ground; a Destroyable block breaks (DestroyEffect; soundDestroy only when nothing came
// out of that hit).
#include <random>
#include <vector>

#include "core/ICanTakeDamage.h"
#include "core/IHeadHit.h"
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/render/SpriteAsset.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class Block : public Component, public ICanTakeDamage, public IHeadHit {
    MS_COMPONENT(Block, Component)
  public:
    enum class BlockTyle : int32_t { Destroyable = 0, Rocky = 1 };
    static constexpr int kStompDamage = 10000;

    BlockTyle blockTyle = BlockTyle::Destroyable;
    int maxHit = 1;
    float pushEnemyUp = 7;
    float sizeDetectEnemies = 0.25f;  // world units
    PrefabRef DestroyEffect;
    std::vector<PrefabRef> Treasure;
    Handle<GameObject> spawnPoint;  // this object when unset
    SpriteAsset imageBlockStatic;
    AudioClipRef soundDestroy;
    float soundDestroyVolume = 0.5f;
    AudioClipRef soundSpawn;
    float soundSpawnVolume = 0.5f;
    int currentHitLeft = 1;
    bool isWaitNextHit = false;

    void BoxHit();
    // A bump from below counts while the block waits for no earlier hit and has hits left.
    void OnHeadHit() override {
        if (!isWaitNextHit && currentHitLeft > 0) BoxHit();
    }
    Routine BoxHitCo();
    void TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2 hitPoint) override;

    void Start() override;
    static void Reflect(TypeBuilder<Block>& t);

  private:
    Vec2 SpawnPosition() const;
    bool SpawnTreasure();
    void HitEnemiesOnTop();

    std::mt19937 random_;
};

}  // namespace ms

MS_ENUM_NAMES(ms::Block::BlockTyle, "Destroyable", "Rocky")
