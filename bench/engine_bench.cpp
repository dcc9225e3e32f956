// Costs of the engine's frame loop and of copying spawn templates.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/app/Engine.h"
#include "platform/data/Prefab.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace ms {

// An on, started component with an empty Update: what the loop costs per component.
class IdleBehaviour : public Component {
    MS_COMPONENT(IdleBehaviour, Component)
  public:
    int ticks = 0;
    void Update() override { ++ticks; }
    // The field is reflected under the name "ticks", the key that the template JSON below uses to
    // set it.
    static void Reflect(TypeBuilder<IdleBehaviour>& t) { t.Field("ticks", &IdleBehaviour::ticks); }
};
MS_REGISTER_COMPONENT(IdleBehaviour)

namespace {

// Each benchmark starts from its own engine with the clock reset and a scene holding no objects,
// so what an earlier one created is not part of its figures.
std::unique_ptr<Engine> MakeEngine() {
    Time::Reset();
    EngineOptions o;
    o.saveDir = std::filesystem::temp_directory_path() / "moonstep-bench";
    auto e = std::make_unique<Engine>(o);
    e->scenes().OpenJson("Bench", {{"objects", nlohmann::json::array()}});
    return e;
}

void BM_FrameWithIdleComponents(benchmark::State& state) {
    auto engine = MakeEngine();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine->scene().CreateGameObject("idle")->AddComponent<IdleBehaviour>();
    // One untimed frame first, so that work done only in a component's first frame stays out of
    // the loop.
    engine->Frame(1.f / 60);
    for (auto _ : state) engine->Frame(1.f / 60);
    // The rate is count times iterations over the elapsed time, and kInvert turns it into seconds
    // per component: 10000 components in a 50 us frame give 5e-9, that is 5 ns. The frame's fixed
    // cost is spread over the components too.
    state.counters["ns/component"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// The run with 0 components times the bare frame, the base to compare the run with 10000 against.
BENCHMARK(BM_FrameWithIdleComponents)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A 20-object template: a root with 19 children, each with two components.
nlohmann::json TwentyObjects() {
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < 19; ++i)
        children.push_back(
            {{"name", "Part" + std::to_string(i)},
             {"position", {i * 0.5, 0}},
             {"components",
              {{{"type", "IdleBehaviour"}, {"fields", {{"ticks", i}}}}, {{"type", "IdleBehaviour"}}}}});
    // The root carries one component and each child two, so a copy makes 20 objects and 1 + 19 * 2
    // = 39 components.
    return {{"name", "Template"}, {"components", {{{"type", "IdleBehaviour"}}}}, {"children", children}};
}

void BM_CopyTwentyObjectTemplate(benchmark::State& state) {
    auto engine = MakeEngine();
    // Built once ahead of the loop, so the timed part is Instantiate alone.
    Prefab prefab("bench/Twenty.json", TwentyObjects());
    for (auto _ : state) {
        GameObject* o = Instantiate(engine->scene(), prefab, {1, 2});
        benchmark::DoNotOptimize(o);
        // The copy is removed off the clock, and flushed by hand as no frame runs in this loop.
        // Without this the scene would grow by 20 objects per iteration.
        state.PauseTiming();
        engine->scene().Destroy(o);
        engine->scene().FlushDestroys();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyTwentyObjectTemplate)->Unit(benchmark::kMicrosecond);

void BM_CopyLiveTwentyObjectTree(benchmark::State& state) {
    auto engine = MakeEngine();
    Prefab prefab("bench/Twenty.json", TwentyObjects());
    // The source here is a live object tree instead of a template. It stays in the scene for the
    // whole run, and only its copies are destroyed.
    GameObject* original = Instantiate(engine->scene(), prefab, {0, 0});
    for (auto _ : state) {
        GameObject* o = Instantiate(*original, {1, 2});
        benchmark::DoNotOptimize(o);
        state.PauseTiming();
        engine->scene().Destroy(o);
        engine->scene().FlushDestroys();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyLiveTwentyObjectTree)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ms
