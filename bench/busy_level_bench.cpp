// A busy level: level 1 in play, the real boot and level scenes, with 100 enemies of mixed
// kinds around the hero, patrolling, chasing, shooting and throwing at him (he is in god
// mode, so the fight goes on). Each frame is timed on its own: the distribution of the
// logic and physics of a frame (the engine loop with no renderer), then of the whole frame
// with the headless renderer drawing it, beside the engine's empty frame measured the same
// way in the same run. Heap allocations of the steady frames are counted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "core/GameManager.h"
#include "enemies/Enemy.h"
#include "platform/app/Engine.h"
#include "platform/app/LaunchOptions.h"
#include "platform/app/RenderModule.h"
#include "platform/data/Prefab.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/resources/Paths.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/services/PlatformServices.h"
#include "platform/time/Time.h"
#include "player/Player.h"

namespace ms {
namespace {

constexpr float kDt = 1.f / 60;
constexpr int kWarmFrames = 240;  // the fight under way: every pool and list at its size
constexpr int kFrames = 600;

struct Figures {
    double median = 0, p99 = 0;
    double allocationsPerFrame = 0;
};

// Times kFrames frames one by one after kWarmFrames of warming up.
Figures Measure(Engine& engine) {
    for (int i = 0; i < kWarmFrames; ++i) engine.Frame(kDt);
    std::vector<double> ms;
    ms.reserve(kFrames);
    const long allocationsBefore = bench::AllocationCount();
    for (int i = 0; i < kFrames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        engine.Frame(kDt);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    const long allocations = bench::AllocationCount() - allocationsBefore;
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[static_cast<size_t>(ms.size() * 0.99)],
            static_cast<double>(allocations) / kFrames};
}

void Report(benchmark::State& state, const Figures& f) {
    state.counters["median_ms"] = f.median;
    state.counters["p99_ms"] = f.p99;
    state.counters["allocs/frame"] = f.allocationsPerFrame;
}

std::unique_ptr<Engine> MakeEngine() {
    Time::Reset();
    Layers::Load(Paths::DataDir() / "project.json");
    EngineOptions o;
    o.saveDir = std::filesystem::temp_directory_path() / "moonstep-bench-busy";
    std::filesystem::remove_all(o.saveDir);
    return std::make_unique<Engine>(o);
}

void Draw(Engine& engine) {
    engine.AddModule(
        std::make_unique<RenderModule>(GraphicsDevice::CreateHeadless(), LaunchOptions::Current()));
}

void BM_EmptyFrame(benchmark::State& state) {
    const bool drawing = state.range(0) != 0;
    Figures f;
    for (auto _ : state) {
        auto engine = MakeEngine();
        engine->scenes().OpenJson("Empty", {{"objects", nlohmann::json::array()}});
        if (drawing) Draw(*engine);
        f = Measure(*engine);
    }
    Report(state, f);
}
BENCHMARK(BM_EmptyFrame)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// Level 1 as the player starts it (--level 1), in play; then the enemies around the hero.
bool OpenLevelInPlay(Engine& engine) {
    LaunchOptions o = LaunchOptions::Current();
    o.level = 1;
    LaunchOptions::SetCurrent(o);
    PlatformServices& services = PlatformServices::Current();
    services.UseScripted(services.settings().scripted);
    engine.scenes().LoadRegistry(Paths::DataDir() / "scenes" / "scenes.json");
    if (!engine.scenes().OpenNow(0)) return false;
    for (int i = 0; i < 900; ++i) {
        engine.Frame(kDt);
        const GameManager* g = GameManager::Instance.Get();
        if (g && g->State == GameManager::GameState::Playing) return true;
    }
    return false;
}

void PlaceEnemies(Engine& engine, int count) {
    const GameManager* g = GameManager::Instance.Get();
    auto* hero = dynamic_cast<Player*>(g->Player.Get());
    hero->GodMode = true;  // the enemies keep fighting a hero who cannot fall
    const Vec2 at = hero->transform().position();
    // Walkers on level 1's flat start (x 0 to 20, ground at y 4); flyers above it.
    const char* walkers[] = {"Sword", "Archer", "Thrower", "Minion"};
    std::shared_ptr<const Prefab> kinds[4], flyer = Resources::LoadPrefab("prefabs/enemies/Flyer.json");
    for (int k = 0; k < 4; ++k)
        kinds[k] = Resources::LoadPrefab(std::string("prefabs/enemies/") + walkers[k] + ".json");
    for (int i = 0; i < count; ++i) {
        const float x = 1 + (i * 7 % 19);
        if (i % 5 == 4)
            Instantiate(engine.scene(), *flyer, {x, at.y + 2.5f + (i % 3)});
        else
            Instantiate(engine.scene(), *kinds[i % 4], {x, at.y});
    }
}

// Args: the enemies placed (0: the level as it ships, its own one sword walker), drawing.
void BM_BusyLevel(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    const bool drawing = state.range(1) != 0;
    Figures f;
    for (auto _ : state) {
        auto engine = MakeEngine();
        if (!OpenLevelInPlay(*engine)) {
            state.SkipWithError("level 1 did not reach play");
            return;
        }
        PlaceEnemies(*engine, enemies);
        if (drawing) Draw(*engine);
        f = Measure(*engine);
        // What the fight looked like at the end: the living and those chasing the hero.
        int living = 0, chasing = 0;
        for (const GameObject* o : engine->scene().objects())
            if (o->activeInHierarchy() && !o->IsBeingDestroyed())
                o->ForEachComponent<Enemy>([&](const Enemy& e) {
                    living += e.isDead ? 0 : 1;
                    chasing += !e.isDead && e.isPlayerDetected ? 1 : 0;
                });
        state.counters["living"] = living;
        state.counters["chasing"] = chasing;
    }
    Report(state, f);
}
BENCHMARK(BM_BusyLevel)
    ->Args({0, 0})
    ->Args({100, 0})
    ->Args({0, 1})
    ->Args({100, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ms
