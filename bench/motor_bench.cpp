// The character motor's move against the raw Box2D ray casts it makes, in the same run.
//
// Walkers (the player's 0.6 x 1.3 box, gravity -37.5, 3 units per second, turning at walls)
// roam the first level. BM_Move times one frame of moves of all walkers (the figure is per
// move). The rays those moves cast are recorded once by replaying the same frames from the
// same start with the motor's ray log on; BM_RawBox2D* cast exactly those rays straight
// into the same b2World (walkers' boxes passed, as the motor's layer mask passes them):
// "Closest" lets Box2D clip each ray at its nearest fixture (the motor's usual question),
// "All" collects every fixture along each ray and sorts them (what a probe whose nearest
// hit is filtered out asks next). The ratio Move / RawClosest is the motor's overhead:
// probes, filters, slope arithmetic, our query layer with its start-inside test, and the
// transform sync of the moved box.
//
// Run: motor_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// Results go to docs/performance.md, section "Character motor".
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/data/Prefab.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/QueryOptions.h"
#include "platform/resources/Paths.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "player/Controller2D.h"

// Every heap allocation of the process is counted, so the benchmark can report whether a
// move allocates (the steady frame must not).
namespace {
std::atomic<long> gAllocations{0};
}  // namespace

void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using ms::Vec2;

constexpr float kDt = 1.f / 60.f;
constexpr float kGravity = -37.5f;
constexpr float kSpeed = 3;
constexpr int kRecordedFrames = 600;  // 10 s of play, replayed in a loop
constexpr const char* kLevel = "LevelMap/Final Level/Level Map 1";
constexpr uint16 kLevelCategory = 0x8000;

struct Walker {
    ms::Controller2D* motor = nullptr;
    Vec2 start;
    Vec2 velocity;
};

// The level with `count` walkers spread along its ground.
class Course {
  public:
    explicit Course(int count) {
        ms::Time::Reset();
        dir_ = std::filesystem::temp_directory_path() / "moonstep-motor-bench";
        std::filesystem::create_directories(dir_);
        ms::EngineOptions options;
        options.headless = true;
        options.saveDir = dir_;
        engine_ = std::make_unique<ms::Engine>(options);
        engine_->scenes().OpenJson("MotorBench", {{"objects", nlohmann::json::array()}});
        ms::Layers::Load(ms::Paths::DataDir() / "project.json");
        ms::Scene& scene = engine_->scene();
        auto level = ms::Resources::Load(kLevel);
        if (!level) return;
        level_ = ms::Instantiate(scene, *level, {0, 0});
        mask_ = ms::Layers::GetMask({"Ground", "Platform"});
        // The level's fixtures get a category bit of their own, so the raw casts can pass
        // the walkers' boxes as the motor's layer mask does.
        ms::Physics2D::SyncTransforms(scene);
        for (b2Body* b = world().GetBodyList(); b; b = b->GetNext())
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                b2Filter filter = f->GetFilterData();
                filter.categoryBits = kLevelCategory;
                f->SetFilterData(filter);
            }
        const ms::Bounds2D extent = LevelExtent();
        for (int i = 0; i < count; ++i) {
            const float x = extent.min.x + 2 +
                            (extent.max.x - extent.min.x - 4) * (static_cast<float>(i) + 0.5f) /
                                static_cast<float>(count);
            const ms::RaycastHit2D ground =
                ms::Physics2D::Raycast(scene, {x, extent.max.y + 1}, {0, -1}, 1000, mask_);
            ms::GameObject* o = scene.CreateGameObject("Walker");
            const Vec2 feet{x, ground ? ground.point.y + 0.05f : extent.max.y};
            o->transform().SetPosition(feet);
            auto* box = o->AddComponent<ms::BoxCollider2D>();
            box->size = {0.6f, 1.3f};
            box->offset = {0, 0.65f};
            auto* motor = o->AddComponent<ms::Controller2D>();
            motor->collisionMask = mask_;
            walkers_.push_back({motor, feet, {i % 2 ? -kSpeed : kSpeed, 0}});
        }
        bottom_ = extent.min.y - 5;
        engine_->Frame(kDt);  // first frames: the motors compute their ray spacing
    }
    ~Course() {
        walkers_.clear();
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    bool ok() const { return level_ != nullptr && !walkers_.empty(); }
    ms::Scene& scene() { return engine_->scene(); }
    size_t size() const { return walkers_.size(); }

    void Reset() {
        for (Walker& w : walkers_) {
            w.motor->transform().SetPosition(w.start);
            w.motor->collisions = {};
            w.motor->collisions.faceDir = 1;
            w.velocity = {(&w - walkers_.data()) % 2 ? -kSpeed : kSpeed, 0};
        }
        ms::Physics2D::SyncTransforms(scene());
    }

    // One frame of every walker; the ray count of the frame.
    int Frame() {
        int rays = 0;
        for (Walker& w : walkers_) {
            w.velocity.y += kGravity * kDt;
            w.motor->Move(w.velocity * kDt, false);
            const auto& c = w.motor->collisions;
            if (c.above || c.below) w.velocity.y = 0;
            if (c.left) w.velocity.x = kSpeed;
            if (c.right) w.velocity.x = -kSpeed;
            // Back to the start after a fall into a pit, so every frame is a walking frame.
            if (w.motor->transform().position().y < bottom_) {
                w.motor->transform().SetPosition(w.start);
                w.velocity.y = 0;
            }
            rays += w.motor->lastMoveRayCount();
        }
        return rays;
    }

    // The rays of kRecordedFrames frames from the start, then back to the start.
    std::vector<ms::Controller2D::CastRecord> Record() {
        std::vector<ms::Controller2D::CastRecord> rays;
        rays.reserve(static_cast<size_t>(kRecordedFrames) * walkers_.size() * 10);
        Reset();
        for (Walker& w : walkers_) w.motor->rayLog = &rays;
        for (int f = 0; f < kRecordedFrames; ++f) Frame();
        for (Walker& w : walkers_) w.motor->rayLog = nullptr;
        Reset();
        return rays;
    }

    b2World& world() { return scene().Service<ms::PhysicsWorld2D>().box2d(); }

  private:
    ms::Bounds2D LevelExtent() {
        ms::Bounds2D b{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (ms::BoxCollider2D* c : level_->GetComponentsInChildren<ms::BoxCollider2D>()) {
            b.Encapsulate(c->bounds().min);
            b.Encapsulate(c->bounds().max);
        }
        return b;
    }

    std::filesystem::path dir_;
    std::unique_ptr<ms::Engine> engine_;
    ms::GameObject* level_ = nullptr;
    ms::LayerMask mask_;
    std::vector<Walker> walkers_;
    float bottom_ = -10;
};

void BM_Move(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)));
    if (!course.ok()) {
        state.SkipWithError("the first level did not load");
        return;
    }
    course.Reset();
    long rays = 0;
    int frame = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long before = gAllocations.load(std::memory_order_relaxed);
        rays += course.Frame();
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        if (++frame == kRecordedFrames) {
            state.PauseTiming();
            course.Reset();
            frame = 0;
            state.ResumeTiming();
        }
    }
    const double moves = static_cast<double>(state.iterations()) * static_cast<double>(course.size());
    state.SetItemsProcessed(static_cast<int64_t>(moves));
    state.counters["ns/move"] =
        benchmark::Counter(moves, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["rays/move"] = static_cast<double>(rays) / moves;
    state.counters["allocs/move"] = static_cast<double>(allocations) / moves;
}

struct AllHits final : b2RayCastCallback {
    static constexpr int kMax = 16;
    std::array<std::pair<float, b2Fixture*>, kMax> hits;
    int count = 0;
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
        // Walkers and trigger areas are passed, as the motor's mask and options pass them.
        if (!(f->GetFilterData().categoryBits & kLevelCategory) || f->IsSensor()) return -1;
        if (count < kMax) hits[static_cast<size_t>(count++)] = {fraction, f};
        return 1;  // go on: every fixture along the ray
    }
    void Sort() {
        std::sort(hits.begin(), hits.begin() + count, [](auto& a, auto& b) { return a.first < b.first; });
    }
};

struct Closest final : b2RayCastCallback {
    float fraction = 1;
    b2Fixture* fixture = nullptr;
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fr) override {
        if (!(f->GetFilterData().categoryBits & kLevelCategory) || f->IsSensor()) return -1;
        fixture = f;
        fraction = fr;
        return fr;
    }
};

// Box2D clips rays to 100000 units as our layer does for an unlimited descent probe.
b2Vec2 End(const ms::Controller2D::CastRecord& r) {
    const float length = std::min(r.length, 100000.f);
    return {r.origin.x + r.direction.x * length, r.origin.y + r.direction.y * length};
}

enum class Replay { RawAll, RawClosest, OurClosest };

template <Replay kHow>
void ReplayRays(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)));
    if (!course.ok()) {
        state.SkipWithError("the first level did not load");
        return;
    }
    const std::vector<ms::Controller2D::CastRecord> rays = course.Record();
    b2World& world = course.world();
    ms::PhysicsWorld2D& ours = course.scene().Service<ms::PhysicsWorld2D>();
    const ms::LayerMask mask = ms::Layers::GetMask({"Ground", "Platform"});
    const ms::QueryOptions surfaces{.queriesHitTriggers = false};
    const size_t perFrame = rays.size() / kRecordedFrames;
    size_t next = 0;
    long hits = 0;
    long zeroLength = 0;
    for (auto _ : state) {
        // One frame's worth of the recorded rays.
        for (size_t i = 0; i < perFrame; ++i) {
            const auto& r = rays[next];
            next = next + 1 == rays.size() ? 0 : next + 1;
            // A probe shortened to 0 by a hit at its origin: Box2D cannot cast it (our layer
            // answers it with the start-inside test alone).
            if (r.length <= 0 && kHow != Replay::OurClosest) {
                ++zeroLength;
                continue;
            }
            if constexpr (kHow == Replay::RawAll) {
                AllHits cb;
                world.RayCast(&cb, {r.origin.x, r.origin.y}, End(r));
                cb.Sort();
                hits += cb.count;
            } else if constexpr (kHow == Replay::RawClosest) {
                Closest cb;
                world.RayCast(&cb, {r.origin.x, r.origin.y}, End(r));
                hits += cb.fixture != nullptr;
            } else {
                const ms::RaycastHit2D h = ours.Raycast(r.origin, r.direction, r.length, mask, surfaces);
                hits += h ? 1 : 0;
            }
        }
    }
    const double moves = static_cast<double>(state.iterations()) * static_cast<double>(course.size());
    state.counters["ns/move"] =
        benchmark::Counter(moves, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["rays/move"] =
        static_cast<double>(perFrame) * static_cast<double>(state.iterations()) / moves;
    state.counters["zero-length %"] =
        100.0 * static_cast<double>(zeroLength) /
        (static_cast<double>(perFrame) * static_cast<double>(state.iterations()));
    state.counters["hits/ray"] =
        static_cast<double>(hits) / (static_cast<double>(perFrame) * static_cast<double>(state.iterations()));
}

void BM_RawBox2DAll(benchmark::State& state) {
    ReplayRays<Replay::RawAll>(state);
}
void BM_RawBox2DClosest(benchmark::State& state) {
    ReplayRays<Replay::RawClosest>(state);
}
// The same rays through our query layer (mask, start-inside test, no transform to sync).
void BM_QueryLayerClosest(benchmark::State& state) {
    ReplayRays<Replay::OurClosest>(state);
}

BENCHMARK(BM_Move)->ArgName("characters")->Arg(1)->Arg(200);
BENCHMARK(BM_RawBox2DClosest)->ArgName("characters")->Arg(1)->Arg(200);
BENCHMARK(BM_RawBox2DAll)->ArgName("characters")->Arg(1)->Arg(200);
BENCHMARK(BM_QueryLayerClosest)->ArgName("characters")->Arg(1)->Arg(200);

}  // namespace
