// The character motor's move against the raw Box2D ray casts it makes, in the same run.
//
// Walkers (the player's 0.6 x 1.3 box, gravity -37.5, 3 units per second, turning at walls)
// roam a level: the first shipped level, or the 200 x 50 reference level of
// TileTestLevel.h. BM_Move times one frame of moves of all walkers (the figure is per
// move). The moves are recorded once by replaying the same frames from the same start with
// the motor's ray log on, and replayed straight into the same b2World (walkers' boxes
// passed, as the motor's layer mask passes them):
//  - BM_RawBox2DClosest casts the rays alone, with every walker back at its start:
//    Box2D clips each ray at its nearest fixture (the motor's usual question);
//  - BM_RawBox2DAll collects every fixture along each ray and sorts them (what a probe
//    whose nearest hit is filtered out asks next);
//  - BM_RawBox2DClosestInPlace first moves the walker's body where the move began (as a
//    motor written on raw Box2D would have moved it), then casts that move's rays, which
//    all start inside that body as the motor's do;
//  - BM_QueryLayerClosest casts the rays alone through our PhysicsWorld2D;
//  - BM_MoveAndRawRays times moves and their raw rays in the same loop (see there): the
//    budget's ratio, steady on a loaded machine.
// Move / RawClosest is the whole overhead of the motor over its bare rays: probes,
// filters, slope arithmetic, our query layer with its start-inside test, moving the box in
// Box2D and the box lying on its own rays. Move / RawClosestInPlace leaves out the last
// two, which a motor on raw Box2D pays as well.
//
// Run: motor_bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//      --benchmark_report_aggregates_only=true
// Results go to docs/performance.md, section "Character motor".
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "AllocationCounter.h"
#include "TileTestLevel.h"
#include "mechanics/Controller2D.h"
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
    b2Body* body = nullptr;
    Vec2 start;
    Vec2 velocity;
};

// Where the walkers roam: the first shipped level, or the 200 x 50 reference level with
// merged colliders on the layer "Ground".
enum class Ground { LevelMap1, TileTestLevel };

// The level with `count` walkers spread along its ground.
class Course {
  public:
    Course(int count, Ground where) {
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
        if (where == Ground::LevelMap1) {
            auto level = ms::Resources::Load(kLevel);
            if (!level) return;
            level_ = ms::Instantiate(scene, *level, {0, 0});
        } else {
            ms::bench::TileTestLevel().Build(scene, true, ms::Layers::NameToLayer("Ground"));
            level_ = scene.Find("TileTestLevel");
        }
        if (!level_) return;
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
            walkers_.push_back({motor, nullptr, feet, {i % 2 ? -kSpeed : kSpeed, 0}});
        }
        bottom_ = extent.min.y - 5;
        engine_->Frame(kDt);  // first frames: the motors compute their ray spacing
        // Each walker's Box2D body (the one carrying a fixture outside the level's category),
        // told apart by where the walkers start.
        Reset();
        for (b2Body* b = world().GetBodyList(); b; b = b->GetNext()) {
            const b2Fixture* f = b->GetFixtureList();
            if (!f || (f->GetFilterData().categoryBits & kLevelCategory)) continue;
            for (Walker& w : walkers_)
                if (b->GetPosition().x == w.start.x && b->GetPosition().y == w.start.y) w.body = b;
        }
    }
    ~Course() {
        walkers_.clear();
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    bool ok() const {
        return level_ != nullptr && !walkers_.empty() &&
               std::all_of(walkers_.begin(), walkers_.end(), [](const Walker& w) { return w.body; });
    }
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

    // One move as recorded: where the walker's box stood when the move began, and its rays.
    struct MoveRecord {
        b2Body* body = nullptr;
        b2Vec2 position;
        size_t firstRay = 0;
        int rays = 0;
    };
    struct Recording {
        std::vector<ms::Controller2D::CastRecord> rays;
        std::vector<MoveRecord> moves;  // kRecordedFrames x size(), frame by frame
    };

    // One frame of every walker; the ray count of the frame. With `recording`, every move
    // and its rays are appended to it.
    int Frame(Recording* recording = nullptr) {
        int rays = 0;
        for (Walker& w : walkers_) {
            w.velocity.y += kGravity * kDt;
            if (recording) {
                const Vec2 p = w.motor->transform().position();
                recording->moves.push_back({w.body, {p.x, p.y}, recording->rays.size(), 0});
            }
            w.motor->Move(w.velocity * kDt, false);
            if (recording) recording->moves.back().rays = w.motor->lastMoveRayCount();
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

    // The moves and rays of kRecordedFrames frames from the start, then back to the start.
    Recording Record() {
        Recording r;
        r.rays.reserve(static_cast<size_t>(kRecordedFrames) * walkers_.size() * 10);
        r.moves.reserve(static_cast<size_t>(kRecordedFrames) * walkers_.size());
        Reset();
        for (Walker& w : walkers_) w.motor->rayLog = &r.rays;
        for (int f = 0; f < kRecordedFrames; ++f) Frame(&r);
        for (Walker& w : walkers_) w.motor->rayLog = nullptr;
        Reset();
        return r;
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

Ground GroundOf(const benchmark::State& state) {
    return state.range(1) != 0 ? Ground::TileTestLevel : Ground::LevelMap1;
}

void BM_Move(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)), GroundOf(state));
    if (!course.ok()) {
        state.SkipWithError("the level did not load");
        return;
    }
    course.Reset();
    long rays = 0;
    int frame = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long before = ms::bench::AllocationCount();
        rays += course.Frame();
        allocations += ms::bench::AllocationCount() - before;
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

enum class Replay { RawAll, RawClosest, OurClosest, RawClosestInPlace };

template <Replay kHow>
void ReplayRays(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)), GroundOf(state));
    if (!course.ok()) {
        state.SkipWithError("the level did not load");
        return;
    }
    const Course::Recording recording = course.Record();
    const std::vector<ms::Controller2D::CastRecord>& rays = recording.rays;
    b2World& world = course.world();
    ms::PhysicsWorld2D& ours = course.scene().Service<ms::PhysicsWorld2D>();
    const ms::LayerMask mask = ms::Layers::GetMask({"Ground", "Platform"});
    const ms::QueryOptions surfaces{.queriesHitTriggers = false};
    const size_t perFrame = rays.size() / kRecordedFrames;
    size_t next = 0;
    long hits = 0;
    long zeroLength = 0;
    size_t nextMove = 0;
    for (auto _ : state) {
        if constexpr (kHow == Replay::RawClosestInPlace) {
            // One recorded frame: each walker's box put where its move began, as a motor
            // written on raw Box2D would move it, then the rays of that move.
            for (size_t m = 0; m < course.size(); ++m) {
                const Course::MoveRecord& move = recording.moves[nextMove];
                nextMove = nextMove + 1 == recording.moves.size() ? 0 : nextMove + 1;
                move.body->SetTransform(move.position, 0);
                for (int i = 0; i < move.rays; ++i) {
                    const auto& r = rays[move.firstRay + static_cast<size_t>(i)];
                    if (r.length <= 0) {
                        ++zeroLength;
                        continue;
                    }
                    Closest cb;
                    world.RayCast(&cb, {r.origin.x, r.origin.y}, End(r));
                    hits += cb.fixture != nullptr;
                }
            }
            continue;
        }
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
// The rays with each walker's own box where it stood for them (every ray of a move starts
// inside it, so Box2D's tree walk meets it), after moving the box there by raw Box2D: what
// the same moves cost a motor written straight on Box2D.
void BM_RawBox2DClosestInPlace(benchmark::State& state) {
    ReplayRays<Replay::RawClosestInPlace>(state);
}

// Paired in one loop, so both sides see the same machine at the same moment (the figures
// of separate benchmarks drift apart on a loaded machine): each iteration times one frame
// of moves, then the raw Box2D casts of that frame's rays as recorded from the same start.
// The moves repeat the recording exactly, so the walkers' boxes stand where those moves
// left them (at most one frame's travel from where the rays start) and Box2D meets them on
// the rays as the motor's queries do; moving them is the move's own cost. "Move / raw" is
// the ratio of the two clocks; "desync" counts frames whose ray count differed from the
// recording (must be 0).
void BM_MoveAndRawRays(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)), GroundOf(state));
    if (!course.ok()) {
        state.SkipWithError("the level did not load");
        return;
    }
    const Course::Recording recording = course.Record();
    b2World& world = course.world();
    using Clock = std::chrono::steady_clock;
    Clock::duration moving{}, casting{};
    long hits = 0;
    long desync = 0;
    int frame = 0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        const int rays = course.Frame();
        const Clock::time_point t1 = Clock::now();
        const size_t first = static_cast<size_t>(frame) * course.size();
        const size_t from = recording.moves[first].firstRay;
        const size_t to = first + course.size() < recording.moves.size()
                              ? recording.moves[first + course.size()].firstRay
                              : recording.rays.size();
        for (size_t i = from; i < to; ++i) {
            const auto& r = recording.rays[i];
            if (r.length <= 0) continue;  // Box2D cannot cast it; our layer answers it alone
            Closest cb;
            world.RayCast(&cb, {r.origin.x, r.origin.y}, End(r));
            hits += cb.fixture != nullptr;
        }
        const Clock::time_point t2 = Clock::now();
        moving += t1 - t0;
        casting += t2 - t1;
        desync += static_cast<size_t>(rays) != to - from;
        if (++frame == kRecordedFrames) {
            state.PauseTiming();
            course.Reset();
            frame = 0;
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(hits);
    const double moves = static_cast<double>(state.iterations()) * static_cast<double>(course.size());
    const double moveNs = std::chrono::duration<double, std::nano>(moving).count();
    const double rawNs = std::chrono::duration<double, std::nano>(casting).count();
    state.counters["move ns/move"] = moveNs / moves;
    state.counters["raw ns/move"] = rawNs / moves;
    state.counters["Move / raw"] = moveNs / rawNs;
    state.counters["desync"] = static_cast<double>(desync);
}

// Arguments: the number of walkers; 0 = "Level Map 1", 1 = the 200 x 50 reference level.
void Courses(benchmark::internal::Benchmark* b) {
    b->ArgNames({"characters", "tileLevel"});
    for (int ground : {0, 1})
        for (int count : {1, 200}) b->Args({count, ground});
}
BENCHMARK(BM_Move)->Apply(Courses);
BENCHMARK(BM_RawBox2DClosest)->Apply(Courses);
BENCHMARK(BM_RawBox2DAll)->Apply(Courses);
BENCHMARK(BM_QueryLayerClosest)->Apply(Courses);
BENCHMARK(BM_RawBox2DClosestInPlace)->Apply(Courses);
BENCHMARK(BM_MoveAndRawRays)->Apply(Courses);

}  // namespace
