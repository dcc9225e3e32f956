#pragma once
// A spawner of random enemies: each step of a chain waits a random delay in
// [TimeMin, TimeMax], creates one of `SpawnObjects` (picked uniformly) where the spawner
// stands and counts it. A chain goes on while fewer than `maxItemsSpawned` were made and
// the level is in play; Play (sent by an ambush area, for one) starts another chain, and
// the count is shared, so once it is reached each Play makes exactly one more.
//
// The picks and delays come from the spawner's own generator, seeded on its first
// activation from where it stands (LevelRandom); Seed sets it for a test.
#include <cstdint>
#include <random>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class AutoSpawn : public Component {
    MS_COMPONENT(AutoSpawn, Component)
  public:
    std::vector<PrefabRef> SpawnObjects;
    int maxItemsSpawned = 7;
    int counter = 0;
    bool autoSpawn = false;
    float TimeMin = 0;  // seconds
    float TimeMax = 0;  // seconds
    AudioClipRef spawnSound;
    float spawnSoundVolume = 0.5f;

    void Play();
    void Seed(std::uint32_t seed) { random_.seed(seed); }

    void Awake() override;
    void Start() override;
    static void Reflect(TypeBuilder<AutoSpawn>& t);

  private:
    Routine Chain(float delay);
    float Delay();

    std::mt19937 random_;
};

}  // namespace ms
