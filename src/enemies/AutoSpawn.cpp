/*
 * Runs spawn chains as routines that share `counter` and one random generator. Start (with
 * autoSpawn) and Play each launch a chain, which waits, spawns, counts and then decides whether to
 * draw another delay.
 */
#include "enemies/AutoSpawn.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "level/LevelRandom.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(AutoSpawn)

void AutoSpawn::Reflect(TypeBuilder<AutoSpawn>& t) {
    t.Field("SpawnObjects", &AutoSpawn::SpawnObjects)
        .Field("maxItemsSpawned", &AutoSpawn::maxItemsSpawned)
        .Field("counter", &AutoSpawn::counter)
        .Field("autoSpawn", &AutoSpawn::autoSpawn)
        .Field("TimeMin", &AutoSpawn::TimeMin)
        .Range(0, 3600)
        .Field("TimeMax", &AutoSpawn::TimeMax)
        .Range(0, 3600)
        .Field("spawnSound", &AutoSpawn::spawnSound)
        .Field("spawnSoundVolume", &AutoSpawn::spawnSoundVolume);
    t.Method("Play", &AutoSpawn::Play);
}

void AutoSpawn::Awake() {
    random_.seed(LevelRandom::SeedFor(gameObject()));
}

void AutoSpawn::Start() {
    if (autoSpawn) StartRoutine(Chain(Delay()));
    counter = 0;
}

void AutoSpawn::Play() {
    StartRoutine(Chain(Delay()));
}

float AutoSpawn::Delay() {
    // Sorting the bounds accepts swapped ones: TimeMin 5 and TimeMax 2 draw from 2 to 5.
    return LevelRandom::Range(random_, std::min(TimeMin, TimeMax), std::max(TimeMin, TimeMax));
}

Routine AutoSpawn::Chain(float delay) {
    for (;;) {
        co_await WaitForSeconds{delay};
        SoundManager::PlaySfx(spawnSound, spawnSoundVolume);
        if (!SpawnObjects.empty()) {
            // The distribution includes both ends: 3 prefabs give 0 to 2. An empty list must not
            // get here, as size - 1 would wrap.
            std::uniform_int_distribution<std::size_t> index(0, SpawnObjects.size() - 1);
            if (const PrefabRef& pick = SpawnObjects[index(random_)])
                Instantiate(scene(), pick, transform().position());
        }
        ++counter;
        const GameManager* game = GameManager::Instance.Get();
        const bool playing = game && game->State == GameManager::GameState::Playing;
        // Tested after the spawn, so a chain started at the limit, or with maxItemsSpawned at 0 or
        // less, still makes one pass.
        if (maxItemsSpawned <= 0 || counter >= maxItemsSpawned || !playing) co_return;
        delay = Delay();
    }
}

}  // namespace ms
