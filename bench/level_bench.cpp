// Loading a level: reading the Tiled map, merging its colliders, building the objects.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/app/Engine.h"
#include "platform/data/Prefab.h"
#include "platform/resources/Paths.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/tiled/TiledLevel.h"
#include "platform/tiled/TiledMap.h"
#include "platform/time/Time.h"

namespace ms {
namespace {

// Initialised with the program's other statics, so Paths::DataDir() is called before the
// benchmarks run.
const std::filesystem::path kLevel =
    Paths::DataDir() / "resources" / "LevelMap" / "Final Level" / "Level Map 1.tmj";

void BM_ReadAndMergeLevel(benchmark::State& state) {
    for (auto _ : state) {
        // The map is loaded again in every iteration, so reading the file is part of the figure
        // along with the conversion to an object tree. No engine or scene is needed for either.
        auto map = TiledMap::Load(kLevel);
        auto tree = TiledLevel::ToObjectTree(*map, "Level Map 1");
        benchmark::DoNotOptimize(tree);
    }
}
BENCHMARK(BM_ReadAndMergeLevel)->Unit(benchmark::kMillisecond);

void BM_BuildLevelObjects(benchmark::State& state) {
    Layers::Load(Paths::DataDir() / "project.json");
    Time::Reset();
    EngineOptions o;
    o.saveDir = std::filesystem::temp_directory_path() / "moonstep-bench";
    Engine engine(o);
    engine.scenes().OpenJson("Bench", {{"objects", nlohmann::json::array()}});
    auto map = TiledMap::Load(kLevel);
    // Reading and converting happen once, before the loop: BM_ReadAndMergeLevel times them, and
    // this benchmark times only what follows from the finished tree.
    Prefab level("Level Map 1", TiledLevel::ToObjectTree(*map, "Level Map 1"));
    for (auto _ : state) {
        GameObject* root = Instantiate(engine.scene(), level, {0, 0});
        engine.Frame(1.f / 60);  // first frame: colliders join the physics world
        // Tearing the level down is not timed, but it has to finish before the next iteration, or
        // the next frame would run with two copies of the level in the scene.
        state.PauseTiming();
        engine.scene().Destroy(root);
        engine.scene().FlushDestroys();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildLevelObjects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ms
