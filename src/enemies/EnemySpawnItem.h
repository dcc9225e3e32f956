#pragma once
// The loot drop of an enemy, a boss or a breakable box: whoever dies or breaks calls
// SpawnItem (by name) on the component on its own object. It makes `spawnNumber`
// independent rolls, each dropping one of `randomChanceItem` with the chance
// `chanceSpawn`, then the forced drops: `forceSpawnObj` when set, and one of
// `forceSpawnRandomItem`. Pickups are new instances at the drop point (the object's
// position plus `localOffset`), thrown with `spawnForce` and falling under gravity.
//
// The picks come from the component's own generator, seeded on its first activation from
// where it stands (LevelRandom), so a headless run drops the same loot every time; Seed
// sets it for a test.
#include <cstdint>
#include <random>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class EnemySpawnItem : public Component {
    MS_COMPONENT(EnemySpawnItem, Component)
  public:
    bool useSpawn = true;
    int spawnNumber = 1;
    float chanceSpawn = 0.5f;  // 0..1, per roll
    std::vector<PrefabRef> randomChanceItem;
    bool useForceSpawnItem = true;
    std::vector<PrefabRef> forceSpawnRandomItem;
    PrefabRef forceSpawnObj;
    AudioClipRef sound;
    Vec2 localOffset{0, 1};
    Vec2 spawnForce{0, 3};

    void SpawnItem();
    void Seed(std::uint32_t seed) { random_.seed(seed); }

    void Awake() override;
    static void Reflect(TypeBuilder<EnemySpawnItem>& t);

  private:
    // One entry of `list` picked uniformly; the list is not empty.
    const PrefabRef& Pick(const std::vector<PrefabRef>& list);
    void DropPickup(const PrefabRef& item, Vec2 at);

    std::mt19937 random_;
};

}  // namespace ms
