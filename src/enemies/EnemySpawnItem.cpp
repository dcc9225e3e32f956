/*
 * Drops loot at an offset from the object when SpawnItem is called. Chance rolls come first, then
 * the forced drops; both choose from their lists with Pick and throw the result with DropPickup.
 * The draws share one generator seeded in Awake.
 */
#include "enemies/EnemySpawnItem.h"

#include "audio/SoundManager.h"
#include "level/ItemType.h"
#include "level/LevelRandom.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(EnemySpawnItem)

void EnemySpawnItem::Reflect(TypeBuilder<EnemySpawnItem>& t) {
    t.Field("useSpawn", &EnemySpawnItem::useSpawn)
        .Field("spawnNumber", &EnemySpawnItem::spawnNumber)
        .Range(0, 100)
        .Field("chanceSpawn", &EnemySpawnItem::chanceSpawn)
        .Range(0, 1)
        .Field("randomChanceItem", &EnemySpawnItem::randomChanceItem)
        .Field("useForceSpawnItem", &EnemySpawnItem::useForceSpawnItem)
        .Field("forceSpawnRandomItem", &EnemySpawnItem::forceSpawnRandomItem)
        .Field("forceSpawnObj", &EnemySpawnItem::forceSpawnObj)
        .Field("sound", &EnemySpawnItem::sound)
        .Field("localOffset", &EnemySpawnItem::localOffset)
        .Field("spawnForce", &EnemySpawnItem::spawnForce);
    t.Method("SpawnItem", &EnemySpawnItem::SpawnItem);
}

void EnemySpawnItem::Awake() {
    random_.seed(LevelRandom::SeedFor(gameObject()));
}

const PrefabRef& EnemySpawnItem::Pick(const std::vector<PrefabRef>& list) {
    // An empty list would make size() - 1 wrap to a huge index, so callers test for empty first.
    std::uniform_int_distribution<std::size_t> index(0, list.size() - 1);
    return list[index(random_)];
}

void EnemySpawnItem::DropPickup(const PrefabRef& item, Vec2 at) {
    if (!item) return;
    GameObject* drop = Instantiate(scene(), item, at);
    if (!drop) return;
    // A drop without ItemType still appears but isn't thrown.
    if (ItemType* pickup = drop->GetComponent<ItemType>()) pickup->Init(true, spawnForce);
}

void EnemySpawnItem::SpawnItem() {
    if (!useSpawn && !useForceSpawnItem) return;
    const Vec2 at = transform().position() + localOffset;
    if (useSpawn && !randomChanceItem.empty()) {
        std::uniform_real_distribution<float> roll(0.f, 1.f);
        // Each success takes a further draw for the pick, so adding or reordering draws changes
        // the loot a given seed yields. With spawnNumber 3 and chanceSpawn 0.5, rolls of 0.2, 0.7
        // and 0.4 drop two items.
        for (int i = 0; i < spawnNumber; ++i)
            if (roll(random_) < chanceSpawn) DropPickup(Pick(randomChanceItem), at);
    }
    if (useForceSpawnItem) {
        // This object is created as it is, without the pickup throw.
        if (forceSpawnObj) Instantiate(scene(), forceSpawnObj, at);
        if (!forceSpawnRandomItem.empty()) DropPickup(Pick(forceSpawnRandomItem), at);
    }
    // Plays even when the rolls dropped nothing.
    SoundManager::PlaySfx(sound);
}

}  // namespace ms
