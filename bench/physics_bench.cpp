// Short ray casts and overlap queries against a 200x50-tile level: through Physics2D and
// through raw Box2D on the same b2World, in the same run, so their ratio is the cost of
// our layer (layer mask, start-inside test, transform sync, the scene's service lookup).
//
// Two forms of the same level: one box per solid tile, and each horizontal run of tiles
// merged into one box (what the level loader does). Results go to docs/performance.md.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "AllocationCounter.h"
#include "TileTestLevel.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"

namespace {

using ms::Vec2;

constexpr int kWidth = ms::bench::TileTestLevel::kWidth;
constexpr int kHeight = ms::bench::TileTestLevel::kHeight;
constexpr int kRays = 4096;

struct Ray {
    Vec2 origin, direction;  // unit direction
    float length;
};

// Rays from empty cells (as the motor casts from a character standing in the air), in
// any direction, 0.1 to 1 unit long.
std::vector<Ray> MakeRays(const ms::bench::TileTestLevel& map) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> ux(0, kWidth), uy(0, kHeight), angle(0, 6.2831853f), len(0.1f, 1);
    std::vector<Ray> rays;
    while (static_cast<int>(rays.size()) < kRays) {
        const Vec2 o{ux(rng), uy(rng)};
        if (map.At(static_cast<int>(o.x), static_cast<int>(o.y))) continue;
        const float a = angle(rng);
        rays.push_back({o, {std::cos(a), std::sin(a)}, len(rng)});
    }
    return rays;
}

// One scene per level form, made once per run.
struct Level {
    std::unique_ptr<ms::Scene> scene;
    ms::PhysicsWorld2D* world = nullptr;
    std::vector<Ray> rays;
    int colliders = 0;
};

Level MakeLevel(bool merged) {
    const ms::bench::TileTestLevel map;
    Level level;
    level.scene = std::make_unique<ms::Scene>(merged ? "merged" : "tiles", 0);
    level.colliders = map.Build(*level.scene, merged, 0);
    // A character standing in the level, as in play.
    ms::GameObject* hero = level.scene->CreateGameObject("hero");
    hero->transform().SetPosition({10.5f, 8.5f});
    hero->SetLayer(8);
    hero->AddComponent<ms::BoxCollider2D>()->size = {0.8f, 1.6f};
    hero->AddComponent<ms::Rigidbody2D>()->bodyType = ms::RigidbodyType2D::Kinematic;
    level.world = &level.scene->Service<ms::PhysicsWorld2D>();
    level.scene->RunPhysics(1.f / 60.f);  // one step: everything is built and settled
    level.rays = MakeRays(map);
    return level;
}

Level& GetLevel(bool merged) {
    static Level tiles = MakeLevel(false);
    static Level runs = MakeLevel(true);
    return merged ? runs : tiles;
}

const ms::LayerMask kLevelMask = ms::LayerMask::Layer(0);

struct RawClosest final : b2RayCastCallback {
    b2Fixture* fixture = nullptr;
    float fraction = 1;
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fr) override {
        fixture = f;
        fraction = fr;
        return fr;
    }
};

void SetCounters(benchmark::State& state, const Level& level, long allocations, long hits) {
    const double n = static_cast<double>(state.iterations());
    state.counters["colliders"] = level.colliders;
    state.counters["allocs/query"] = static_cast<double>(allocations) / n;
    state.counters["hit %"] = 100.0 * static_cast<double>(hits) / n;
}

void BM_RaycastRawBox2D(benchmark::State& state) {
    Level& level = GetLevel(state.range(0) != 0);
    b2World& world = level.world->box2d();
    size_t i = 0;
    long hits = 0;
    const long before = ms::bench::AllocationCount();
    for (auto _ : state) {
        const Ray& r = level.rays[i++ % level.rays.size()];
        RawClosest cb;
        world.RayCast(&cb, {r.origin.x, r.origin.y},
                      {r.origin.x + r.direction.x * r.length, r.origin.y + r.direction.y * r.length});
        hits += cb.fixture != nullptr;
        benchmark::DoNotOptimize(cb.fraction);
    }
    SetCounters(state, level, ms::bench::AllocationCount() - before, hits);
}

void BM_RaycastPhysics2D(benchmark::State& state) {
    Level& level = GetLevel(state.range(0) != 0);
    ms::QueryOptions options;
    options.queriesStartInColliders = state.range(1) != 0;
    size_t i = 0;
    long hits = 0;
    const long before = ms::bench::AllocationCount();
    for (auto _ : state) {
        const Ray& r = level.rays[i++ % level.rays.size()];
        const ms::RaycastHit2D h =
            ms::Physics2D::Raycast(*level.scene, r.origin, r.direction, r.length, kLevelMask, options);
        hits += h ? 1 : 0;
        benchmark::DoNotOptimize(h.distance);
    }
    SetCounters(state, level, ms::bench::AllocationCount() - before, hits);
}

// The same casts straight on the scene's PhysicsWorld2D: our layer without the scene's
// service lookup that Physics2D makes on every call (measured on its own below).
void BM_RaycastPhysicsWorld2D(benchmark::State& state) {
    Level& level = GetLevel(state.range(0) != 0);
    size_t i = 0;
    long hits = 0;
    const long before = ms::bench::AllocationCount();
    for (auto _ : state) {
        const Ray& r = level.rays[i++ % level.rays.size()];
        const ms::RaycastHit2D h = level.world->Raycast(r.origin, r.direction, r.length, kLevelMask, {});
        hits += h ? 1 : 0;
        benchmark::DoNotOptimize(h.distance);
    }
    SetCounters(state, level, ms::bench::AllocationCount() - before, hits);
}

void BM_SceneServiceLookup(benchmark::State& state) {
    Level& level = GetLevel(true);
    for (auto _ : state) benchmark::DoNotOptimize(&level.scene->Service<ms::PhysicsWorld2D>());
}

// Bringing Box2D up to date when nothing moved (every query starts with it).
void BM_SyncNothingMoved(benchmark::State& state) {
    Level& level = GetLevel(true);
    for (auto _ : state) level.world->SyncTransforms();
}

// The motor's pattern: the character moves by code, then casts; the first cast after the
// move pays for pushing the new pose into Box2D.
void BM_RaycastAfterMove(benchmark::State& state) {
    Level& level = GetLevel(true);
    ms::GameObject* hero = level.scene->Find("hero");
    size_t i = 0;
    long hits = 0;
    float dx = 0.01f;
    const long before = ms::bench::AllocationCount();
    for (auto _ : state) {
        const Ray& r = level.rays[i++ % level.rays.size()];
        hero->transform().Translate({dx, 0});
        dx = -dx;
        const ms::RaycastHit2D h =
            ms::Physics2D::Raycast(*level.scene, r.origin, r.direction, r.length, kLevelMask);
        hits += h ? 1 : 0;
        benchmark::DoNotOptimize(h.distance);
    }
    SetCounters(state, level, ms::bench::AllocationCount() - before, hits);
}

struct RawOverlap final : b2QueryCallback {
    const b2Shape* shape = nullptr;
    b2Transform xf;
    std::vector<b2Fixture*>* found = nullptr;
    bool ReportFixture(b2Fixture* f) override {
        if (b2TestOverlap(shape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) found->push_back(f);
        return true;
    }
};

// Every fixture that overlaps `shape` placed at each ray's origin, straight from Box2D:
// the broad phase's candidates, each tested exactly.
void RawOverlapAt(benchmark::State& state, const b2Shape& shape) {
    Level& level = GetLevel(state.range(0) != 0);
    b2World& world = level.world->box2d();
    std::vector<b2Fixture*> found;
    found.reserve(64);
    size_t i = 0;
    long hits = 0;
    const long before = ms::bench::AllocationCount();
    for (auto _ : state) {
        const Ray& r = level.rays[i++ % level.rays.size()];
        found.clear();
        RawOverlap cb;
        cb.shape = &shape;
        cb.xf.Set({r.origin.x, r.origin.y}, 0);
        cb.found = &found;
        b2AABB box;
        shape.ComputeAABB(&box, cb.xf, 0);
        world.QueryAABB(&cb, box);
        hits += !found.empty();
        benchmark::DoNotOptimize(found.data());
    }
    SetCounters(state, level, ms::bench::AllocationCount() - before, hits);
}

void BM_OverlapCircleRawBox2D(benchmark::State& state) {
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    RawOverlapAt(state, circle);
}

// The same overlaps through our query layer: `query(origin, found)` answers how many
// colliders it found around one ray's origin.
template <typename Query>
void Physics2DOverlapAt(benchmark::State& state, Query query) {
    Level& level = GetLevel(state.range(0) != 0);
    std::vector<ms::Collider2D*> found;
    found.reserve(64);
    size_t i = 0;
    long hits = 0;
    const long before = ms::bench::AllocationCount();
    for (auto _ : state) {
        const Ray& r = level.rays[i++ % level.rays.size()];
        hits += query(*level.scene, r.origin, found) > 0;
        benchmark::DoNotOptimize(found.data());
    }
    SetCounters(state, level, ms::bench::AllocationCount() - before, hits);
}

void BM_OverlapCirclePhysics2D(benchmark::State& state) {
    Physics2DOverlapAt(state, [](ms::Scene& scene, ms::Vec2 at, std::vector<ms::Collider2D*>& found) {
        return ms::Physics2D::OverlapCircleAll(scene, at, 0.5f, kLevelMask, found);
    });
}

void BM_OverlapBoxRawBox2D(benchmark::State& state) {
    b2PolygonShape boxShape;
    boxShape.SetAsBox(0.4f, 0.8f);
    boxShape.m_radius = 0;
    RawOverlapAt(state, boxShape);
}

void BM_OverlapBoxPhysics2D(benchmark::State& state) {
    Physics2DOverlapAt(state, [](ms::Scene& scene, ms::Vec2 at, std::vector<ms::Collider2D*>& found) {
        return ms::Physics2D::OverlapBoxAll(scene, at, {0.8f, 1.6f}, 0, kLevelMask, found);
    });
}

// One frame of physics (one fixed step and the contact pass) with nothing moving: the
// standing cost of a level in the frame budget.
void BM_PhysicsFrameIdle(benchmark::State& state) {
    Level& level = GetLevel(state.range(0) != 0);
    const long before = ms::bench::AllocationCount();
    for (auto _ : state) level.scene->RunPhysics(ms::PhysicsWorld2D::kFixedStep);
    SetCounters(state, level, ms::bench::AllocationCount() - before, 0);
}

// Not a timing: how many of the rays our layer and raw Box2D answer differently (hit or
// not, or a distance more than 1e-4 apart). Must be 0.
void BM_RaycastAgreement(benchmark::State& state) {
    Level& level = GetLevel(state.range(0) != 0);
    b2World& world = level.world->box2d();
    ms::QueryOptions rawRules;
    rawRules.queriesStartInColliders = false;
    long disagreements = 0;
    for (auto _ : state) {
        disagreements = 0;
        for (const Ray& r : level.rays) {
            RawClosest cb;
            world.RayCast(&cb, {r.origin.x, r.origin.y},
                          {r.origin.x + r.direction.x * r.length, r.origin.y + r.direction.y * r.length});
            // Raw Box2D sees every layer and passes through shapes containing the origin.
            const ms::RaycastHit2D h = ms::Physics2D::Raycast(*level.scene, r.origin, r.direction, r.length,
                                                              ms::LayerMask::Everything(), rawRules);
            const bool rawHit = cb.fixture != nullptr;
            if (rawHit != static_cast<bool>(h) ||
                (rawHit && std::fabs(cb.fraction * r.length - h.distance) > 1e-4f))
                ++disagreements;
        }
    }
    state.counters["rays"] = static_cast<double>(level.rays.size());
    state.counters["disagreements"] = static_cast<double>(disagreements);
}

// Argument 0: 0 = one box per tile, 1 = merged runs. Argument 1: start-inside test on.
BENCHMARK(BM_RaycastRawBox2D)->ArgName("merged")->Arg(0)->Arg(1);
BENCHMARK(BM_RaycastPhysics2D)->ArgNames({"merged", "startInside"})->Args({0, 1})->Args({1, 1})->Args({1, 0});
BENCHMARK(BM_RaycastPhysicsWorld2D)->ArgName("merged")->Arg(0)->Arg(1);
BENCHMARK(BM_SceneServiceLookup);
BENCHMARK(BM_SyncNothingMoved);
BENCHMARK(BM_RaycastAfterMove);
BENCHMARK(BM_OverlapCircleRawBox2D)->ArgName("merged")->Arg(0)->Arg(1);
BENCHMARK(BM_OverlapCirclePhysics2D)->ArgName("merged")->Arg(0)->Arg(1);
BENCHMARK(BM_OverlapBoxRawBox2D)->ArgName("merged")->Arg(0)->Arg(1);
BENCHMARK(BM_OverlapBoxPhysics2D)->ArgName("merged")->Arg(0)->Arg(1);
BENCHMARK(BM_PhysicsFrameIdle)->ArgName("merged")->Arg(0)->Arg(1);
BENCHMARK(BM_RaycastAgreement)->ArgName("merged")->Arg(0)->Arg(1)->Iterations(1);

}  // namespace
