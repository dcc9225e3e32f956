// Ray, line, overlap and shape-cast queries against a small hand-built level.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsTestSupport.h"
#include "platform/physics/PolygonCollider2D.h"

namespace ms {
namespace {

using physics_test::MakeBox;
using physics_test::MakeCircle;
using physics_test::RunFrames;

// Differs from layer 0, where the other objects are, so a mask can select or leave out the zone
// alone.
constexpr int kZoneLayer = 3;

// floor: top face at y = 0 from x = -10 to 10
// wall: left face at x = 4.5, from y = 0 to 4
// pillar: circle of radius 0.5 around (-3, 1)
// zone: trigger from (1.5, 2) to (2.5, 3) on layer 3
class PhysicsQueryTest : public ::testing::Test {
  protected:
    // Runs before each test, on a new fixture with its own scene. The clock is shared between
    // tests, so it is reset first.
    void SetUp() override {
        Time::Reset();
        floor = MakeBox(scene, "floor", {0, -0.5f}, {20, 1});
        wall = MakeBox(scene, "wall", {5, 2}, {1, 4});
        pillar = MakeCircle(scene, "pillar", {-3, 1}, 0.5f);
        zone = MakeBox(scene, "zone", {2, 2.5f}, {1, 1}, true, kZoneLayer);
    }

    // A miss has no object to name, so the hit is tested before gameObject is read. The "-" it
    // gives is what the case tables use for an expected miss.
    static std::string NameOf(const RaycastHit2D& h) { return h ? h.gameObject->name() : "-"; }
    // Keeps the order of the hits, because the tests also check that the nearest comes first.
    static std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(NameOf(h));
        return out;
    }
    // Sorted by name, so overlap tests don't depend on the order in which colliders are found.
    // Expected lists must therefore be written alphabetically. The entries must not be null.
    static std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
        std::vector<std::string> out;
        for (Collider2D* c : cs) out.push_back(c->name());
        std::sort(out.begin(), out.end());
        return out;
    }

    Scene scene{"test", 0};
    GameObject *floor, *wall, *pillar, *zone;
};

// One row of the table below. When hit is "-", hitDistance and normal are not read.
struct RayCase {
    const char* what;
    Vec2 origin, direction;
    float distance;
    LayerMask mask;
    QueryOptions options;
    const char* hit;  // "-" for none
    float hitDistance;
    Vec2 normal;
};

// Changes this one option and leaves the others at their defaults, as does NotFromInside.
QueryOptions NoTriggers() {
    QueryOptions o;
    o.queriesHitTriggers = false;
    return o;
}
QueryOptions NotFromInside() {
    QueryOptions o;
    o.queriesStartInColliders = false;
    return o;
}

TEST_F(PhysicsQueryTest, RaycastFirstHit) {
    const LayerMask all = LayerMask::Everything();
    // The diagonal {3, -3} runs from (0, 1) to (1, 0), so its hit is sqrt(2) away: distances count
    // world units, not multiples of the direction's length. A ray that starts inside a shape hits
    // it at distance 0 with its own reverse as normal. If such shapes are passed over, the ray
    // going left from (5, 1) reaches the pillar's edge at x = -2.5, which is 7.5 away.
    const RayCase cases[] = {
        {"down onto the floor", {0, 1}, {0, -1}, 5, all, {}, "floor", 1, {0, 1}},
        {"right into the wall", {0, 1}, {1, 0}, 10, all, {}, "wall", 4.5f, {-1, 0}},
        {"stops short of the wall", {0, 1}, {1, 0}, 4.4f, all, {}, "-", 0, {}},
        {"left onto the circle", {0, 1}, {-1, 0}, 10, all, {}, "pillar", 2.5f, {1, 0}},
        {"unnormalised diagonal", {0, 1}, {3, -3}, 10, all, {}, "floor", std::sqrt(2.f), {0, 1}},
        {"infinite distance", {0, 1}, {1, 0}, Mathf::Infinity, all, {}, "wall", 4.5f, {-1, 0}},
        {"trigger seen by default", {2, 4}, {0, -1}, 10, all, {}, "zone", 1, {0, 1}},
        {"trigger skipped on request", {2, 4}, {0, -1}, 10, all, NoTriggers(), "floor", 4, {0, 1}},
        {"mask without the trigger's layer",
         {2, 4},
         {0, -1},
         10,
         LayerMask::Layer(0),
         {},
         "floor",
         4,
         {0, 1}},
        {"mask with only the trigger's layer",
         {0, 1},
         {0, -1},
         10,
         LayerMask::Layer(kZoneLayer),
         {},
         "-",
         0,
         {}},
        {"starts inside a box", {5, 1}, {1, 0}, 3, all, {}, "wall", 0, {-1, 0}},
        {"starts inside a circle", {-3, 1.2f}, {0, 1}, 3, all, {}, "pillar", 0, {0, -1}},
        {"starts on a box's face", {4.5f, 1}, {-1, 0}, 3, all, {}, "wall", 0, {1, 0}},
        {"inside, passed through on request",
         {5, 1},
         {-1, 0},
         20,
         all,
         NotFromInside(),
         "pillar",
         7.5f,
         {1, 0}},
        {"zero length outside", {0, 1}, {1, 0}, 0, all, {}, "-", 0, {}},
        {"zero length inside", {5, 1}, {1, 0}, 0, all, {}, "wall", 0, {-1, 0}},
        {"zero direction", {0, 1}, {0, 0}, 5, all, {}, "-", 0, {}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.what);
        const RaycastHit2D h =
            Physics2D::Raycast(scene, c.origin, c.direction, c.distance, c.mask, c.options);
        // Compares the text, not the pointers. A failure here ends the whole test, so later rows
        // don't run; the trace names the row that failed.
        ASSERT_EQ(NameOf(h), c.hit);
        if (!h) continue;
        EXPECT_NEAR(h.distance, c.hitDistance, 1e-4f);
        EXPECT_NEAR(h.normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(h.normal.y, c.normal.y, 1e-4f);
        // The direction is normalised because hitDistance is in world units. For the wall this
        // gives (0, 1) + (1, 0) * 4.5 = (4.5, 1); for a start inside a shape it gives the origin
        // itself.
        const Vec2 expectedPoint = c.origin + c.direction.Normalized() * c.hitDistance;
        EXPECT_NEAR(h.point.x, expectedPoint.x, 1e-4f);
        EXPECT_NEAR(h.point.y, expectedPoint.y, 1e-4f);
        // The fraction is relative to the length asked for, such as 4.5 / 10 = 0.45. A zero length
        // would make this 0 / 0, and an infinite one has no useful fraction, so both are left out.
        if (c.distance > 0 && std::isfinite(c.distance)) {
            EXPECT_NEAR(h.fraction, c.hitDistance / c.distance, 1e-5f);
        }
        EXPECT_EQ(h.collider, h.gameObject->GetComponent<Collider2D>());
    }
}

// Covers the order of the hits, the single hit per collider and the reuse of the caller's vector.
// The same vector serves all three calls, so the later ones start with old hits in it.
TEST_F(PhysicsQueryTest, RaycastAllIsNearestFirstWithOneHitPerCollider) {
    // From inside the pillar: it comes first at distance 0, with the ray's reverse as normal.
    std::vector<RaycastHit2D> hits = Physics2D::RaycastAll(scene, {-3, 1}, {1, 0}, 20);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"pillar", "wall"}));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].distance, 0.f);
    EXPECT_EQ(hits[0].normal, (Vec2{-1, 0}));
    EXPECT_EQ(hits[0].point, (Vec2{-3, 1}));
    EXPECT_NEAR(hits[1].distance, 7.5f, 1e-4f);

    // A zig-zag edge crossed twice and a polygon of several pieces crossed through still
    // give one hit each, at their nearest crossing.
    GameObject* zig = scene.CreateGameObject("zigzag");
    zig->AddComponent<EdgeCollider2D>()->points = {{-1, 0}, {-1, 1}, {-0.5f, 0}};
    GameObject* ell = scene.CreateGameObject("ell");
    ell->transform().SetPosition({3, 0});
    // A concave outline, with a bottom arm from y = 0.2 to 0.4 and a right arm from x = 0.8 to 1.
    // Placed at x = 3, it is entered by the ray at 3 - (-8) = 11.
    ell->AddComponent<PolygonCollider2D>()->points = {{0, 0.2f},    {1, 0.2f},    {1, 1.5f},
                                                      {0.8f, 1.5f}, {0.8f, 0.4f}, {0, 0.4f}};
    // The ray at y = 0.3 crosses the zig-zag at x = -1 and x = -0.65, and the ell's bottom arm.
    const int n = Physics2D::RaycastAll(scene, {-8, 0.3f}, {1, 0}, 20, LayerMask::Everything(), hits);
    // At y = 0.3 the ray stays above the floor and below the pillar, whose lowest point is y =
    // 0.5, so neither is counted.
    EXPECT_EQ(n, 3);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"zigzag", "ell", "wall"}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[0].distance, 7, 1e-4f);
    EXPECT_NEAR(hits[1].distance, 11, 1e-4f);
    EXPECT_NEAR(hits[2].distance, 12.5f, 1e-4f);

    // The caller's vector is refilled, not appended to.
    EXPECT_EQ(Physics2D::RaycastAll(scene, {0, 5}, {0, 1}, 1, LayerMask::Everything(), hits), 0);
    EXPECT_TRUE(hits.empty());
}

TEST_F(PhysicsQueryTest, LinecastGoesFromStartToEnd) {
    // Ends 0.1 short of the wall's face at x = 4.5, so a line must not reach past its end point.
    EXPECT_EQ(NameOf(Physics2D::Linecast(scene, {0, 1}, {4.4f, 1})), "-");
    const RaycastHit2D h = Physics2D::Linecast(scene, {0, 1}, {6, 1});
    EXPECT_EQ(NameOf(h), "wall");
    EXPECT_NEAR(h.distance, 4.5f, 1e-4f);
    // The line is 6 long and meets the wall after 4.5, so the fraction is 4.5 / 6 = 0.75.
    EXPECT_NEAR(h.fraction, 0.75f, 1e-5f);
    EXPECT_EQ(Names(Physics2D::LinecastAll(scene, {-5, 1}, {6, 1})),
              (std::vector<std::string>{"pillar", "wall"}));
    EXPECT_EQ(Names(Physics2D::LinecastAll(scene, {2, 4}, {2, -1}, LayerMask::Everything(), NoTriggers())),
              (std::vector<std::string>{"floor"}));
}

TEST_F(PhysicsQueryTest, DisabledAndInactiveCollidersAreNotSeen) {
    auto* box = wall->GetComponent<BoxCollider2D>();
    // The wall is the one collider in this ray's path, so "-" means that the wall itself is not
    // seen. The four switches below are queried without a frame in between and must take effect at
    // once.
    auto ray = [&] { return NameOf(Physics2D::Raycast(scene, {0, 1}, {1, 0}, 10)); };
    ASSERT_EQ(ray(), "wall");
    box->SetEnabled(false);
    EXPECT_EQ(ray(), "-");
    box->SetEnabled(true);
    EXPECT_EQ(ray(), "wall");
    wall->SetActive(false);
    EXPECT_EQ(ray(), "-");
    wall->SetActive(true);
    EXPECT_EQ(ray(), "wall");
    // A body that is not simulated takes its colliders out of the world.
    auto* rb = wall->AddComponent<Rigidbody2D>();
    // A static body stays where it is, so the miss below comes from simulated and not from the
    // wall having moved.
    rb->bodyType = RigidbodyType2D::Static;
    rb->simulated = false;
    RunFrames(scene);
    EXPECT_EQ(ray(), "-");
}

TEST_F(PhysicsQueryTest, QueriesSeeObjectsMovedThisFrame) {
    auto distanceRight = [&] { return Physics2D::Raycast(scene, {0, 1}, {1, 0}, 20).distance; };
    ASSERT_NEAR(distanceRight(), 4.5f, 1e-4f);
    // Lets the world take a step with the wall in its old place, so the next query would show a
    // position kept from that step.
    RunFrames(scene);

    // Moved by code, queried at once: no step in between.
    wall->transform().Translate({3, 0});
    EXPECT_NEAR(distanceRight(), 7.5f, 1e-4f);

    // A child collider follows its parent's move; a scale change resizes the shape.
    GameObject* parent = scene.CreateGameObject("platform");
    GameObject* child = MakeBox(scene, "ledge", {0, 0}, {1, 1});
    // Parent and child both sit at the origin here, so the ledge's later world position comes from
    // the parent alone.
    child->transform().SetParent(&parent->transform(), false);
    parent->transform().SetPosition({0, 10});
    EXPECT_EQ(NameOf(Physics2D::Raycast(scene, {0, 8}, {0, 1}, 5)), "ledge");
    // With the parent at y = 10 the ledge spans y 9.5 to 10.5, which is 1.5 above the ray's start
    // at y = 8. Scaled by 3 it spans 8.5 to 11.5, and the distance drops to 0.5.
    EXPECT_NEAR(Physics2D::Raycast(scene, {0, 8}, {0, 1}, 5).distance, 1.5f, 1e-4f);
    parent->transform().SetLocalScale({1, 3});
    EXPECT_NEAR(Physics2D::Raycast(scene, {0, 8}, {0, 1}, 5).distance, 0.5f, 1e-4f);
    // Turned 45 degrees the ledge meets the ray with its corner.
    parent->transform().SetLocalScale({1, 1});
    child->transform().SetRotation(45);
    // Half the diagonal of a unit square is sqrt(0.5), about 0.707, so the lowest corner is at y =
    // 9.293 and the distance is 1.293. This needs the parent's scale back at 1, or the turned box
    // would be stretched.
    EXPECT_NEAR(Physics2D::Raycast(scene, {0, 8}, {0, 1}, 5).distance, 2 - std::sqrt(0.5f), 1e-4f);

    // A body moved by code is seen where the transform is, not where the last step left it.
    GameObject* crate = MakeBox(scene, "crate", {-6, 1}, {1, 1});
    auto* rb = crate->AddComponent<Rigidbody2D>();
    // Kinematic, so gravity doesn't pull the crate off the ray's height during the frame.
    rb->bodyType = RigidbodyType2D::Kinematic;
    RunFrames(scene);
    crate->transform().SetPosition({1, 1});
    // At its old place, x = -6, the crate would be behind the ray, and the answer would be the
    // wall at 7.5. Seen at x = 1, its left face is 0.5 away.
    EXPECT_EQ(NameOf(Physics2D::Raycast(scene, {0, 1}, {1, 0}, 20)), "crate");
    EXPECT_NEAR(Physics2D::Raycast(scene, {0, 1}, {1, 0}, 20).distance, 0.5f, 1e-4f);
}

TEST_F(PhysicsQueryTest, LayerIsReadAtQueryTime) {
    const LayerMask defaultOnly = LayerMask::Layer(0);
    ASSERT_EQ(NameOf(Physics2D::Raycast(scene, {0, 1}, {1, 0}, 10, defaultOnly)), "wall");
    // No frame runs after the change: the same ray must at once miss with the old layer's mask and
    // hit with the new one's.
    wall->SetLayer(5);
    EXPECT_EQ(NameOf(Physics2D::Raycast(scene, {0, 1}, {1, 0}, 10, defaultOnly)), "-");
    EXPECT_EQ(NameOf(Physics2D::Raycast(scene, {0, 1}, {1, 0}, 10, LayerMask::Layer(5))), "wall");
}

TEST_F(PhysicsQueryTest, ShapeFieldsSetAfterAddingApplyToTheNextQuery) {
    // Code adds a collider and then sets its fields, and queries in the same frame.
    GameObject* o = scene.CreateGameObject("late");
    o->transform().SetPosition({-6, 3});
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = {4, 1};
    box->offset = {1, 0};
    // The offset puts the box's centre at x = -5, so a width of 4 spans -7 to -3 and the ray from
    // -10 travels 3. With a width of 6 it spans -8 to -2, hence the 2 further down.
    EXPECT_NEAR(Physics2D::Raycast(scene, {-10, 3}, {1, 0}, 10).distance, 3, 1e-4f);
    // An older collider's field change takes effect at the next step.
    RunFrames(scene);
    // The frame before this line makes the collider an older one, and the frame after it gives the
    // new size a step to take effect. Without the second the query could still meet the old shape.
    box->size = {6, 1};
    RunFrames(scene);
    EXPECT_NEAR(Physics2D::Raycast(scene, {-10, 3}, {1, 0}, 10).distance, 2, 1e-4f);
}

TEST_F(PhysicsQueryTest, OverlapQueries) {
    auto all = LayerMask::Everything();
    // Touching the floor's top face counts; the circle reaches the pillar but not the wall.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll(scene, {0, 0.25f}, 0.25f)),
              (std::vector<std::string>{"floor"}));
    // The circle's centre is 1 from the pillar's. Radii of 0.6 and 0.5 add up to 1.1 and overlap;
    // 0.4 and 0.5 reach just 0.9.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll(scene, {-2, 1}, 0.6f)), (std::vector<std::string>{"pillar"}));
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll(scene, {-2, 1}, 0.4f)), (std::vector<std::string>{}));
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll(scene, {2, 1.5f}, 0.6f)), (std::vector<std::string>{"zone"}));
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll(scene, {2, 1.5f}, 0.6f, all, NoTriggers())),
              (std::vector<std::string>{}));
    // A box reaching from the floor to the wall and the zone.
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll(scene, {3.5f, 1}, {2.2f, 2.2f}, 0)),
              (std::vector<std::string>{"floor", "wall", "zone"}));
    // Turned 45 degrees a box reaches with its corners: below the floor's top, and past
    // the wall's face once it is close enough.
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll(scene, {3.2f, 0.8f}, {1.2f, 1.2f}, 45)),
              (std::vector<std::string>{"floor"}));
    // Half the diagonal of a 1.2 box is about 0.849. From y = 0.8 the lower corner reaches -0.049,
    // below the floor's top, where the unturned box would stop at 0.2. The right corner reaches
    // 4.05 from x = 3.2, short of the wall at 4.5, and 4.65 from x = 3.8.
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll(scene, {3.8f, 0.8f}, {1.2f, 1.2f}, 45)),
              (std::vector<std::string>{"floor", "wall"}));
    EXPECT_EQ(
        Names(Physics2D::OverlapBoxAll(scene, {3.5f, 1}, {2.2f, 2.2f}, 0, LayerMask::Layer(kZoneLayer))),
        (std::vector<std::string>{"zone"}));
    // The single forms answer one of them, or none.
    EXPECT_NE(Physics2D::OverlapBox(scene, {3.5f, 1}, {2.2f, 2.2f}, 0), nullptr);
    EXPECT_EQ(Physics2D::OverlapBox(scene, {0, 3}, {1, 1}, 0), nullptr);
    // The pillar's top is at y = 1.5, 0.5 below this centre, so a radius of 0.6 reaches it and 0.4
    // does not. Reading the name relies on a hit: a null result would crash here rather than fail.
    EXPECT_EQ(Physics2D::OverlapCircle(scene, {-3, 2}, 0.6f)->name(), "pillar");
    EXPECT_EQ(Physics2D::OverlapCircle(scene, {-3, 2}, 0.4f), nullptr);
    // Points: inside shapes only; an edge has no inside.
    GameObject* line = scene.CreateGameObject("line");
    line->AddComponent<EdgeCollider2D>()->points = {{-8, 5}, {8, 5}};
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {-3, 1.4f})->name(), "pillar");
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {5, 3})->name(), "wall");
    // This point lies exactly on the line at y = 5 and still finds nothing.
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {0, 5}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {2, 2.5f})->name(), "zone");
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {2, 2.5f}, all, NoTriggers()), nullptr);
    // The caller's vector form reuses storage and reports the count.
    std::vector<Collider2D*> out{nullptr, nullptr};
    // The vector starts with two null entries, so a size of 1 afterwards shows that they were
    // replaced, not kept in front of the result.
    EXPECT_EQ(Physics2D::OverlapCircleAll(scene, {-3, 1}, 0.1f, all, out), 1);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->name(), "pillar");
}

TEST_F(PhysicsQueryTest, CircleAndBoxCasts) {
    // One row for both kinds of cast. A circle takes its radius from size.x and uses neither
    // size.y nor angle. A zero normal is not compared, and a zero point is compared only when
    // hitDistance is 0.
    struct CastCase {
        const char* what;
        bool box;  // else circle
        Vec2 origin, size;
        float angle;
        Vec2 direction;
        float distance;
        QueryOptions options;
        const char* hit;
        float hitDistance;
        Vec2 point, normal;
    };
    // Half the diagonal of the 1 by 1 box, which is how far it reaches down when turned 45
    // degrees. From y = 3 it lands after about 2.293 instead of 2.5.
    const float corner = std::sqrt(0.5f);
    // Distances are how far the shape's centre travels: from x = 0 a circle of radius 0.5 stops 4
    // along, at a wall 4.5 away. Circle and pillar touch when their centres are 1 apart. At y =
    // 1.9 the height difference is 0.9, so that happens sqrt(1 - 0.81), about 0.436, before the
    // pillar's centre, after 2.564. At y = 2.1 the difference is 1.1 and they never meet.
    const CastCase cases[] = {
        {"circle down onto the floor",
         false,
         {0, 3},
         {0.5f, 0},
         0,
         {0, -1},
         10,
         {},
         "floor",
         2.5f,
         {0, 0},
         {0, 1}},
        {"circle right onto the wall",
         false,
         {0, 1},
         {0.5f, 0},
         0,
         {1, 0},
         10,
         {},
         "wall",
         4,
         {4.5f, 1},
         {-1, 0}},
        {"circle sliding past the pillar", false, {-6, 2.1f}, {0.5f, 0}, 0, {1, 0}, 4, {}, "-", 0, {}, {}},
        {"circle meeting the pillar off centre",
         false,
         {-6, 1.9f},
         {0.5f, 0},
         0,
         {1, 0},
         5,
         {},
         "pillar",
         3 - std::sqrt(1 - 0.9f * 0.9f),
         {},
         {}},
        {"box down onto the floor", true, {0, 3}, {1, 1}, 0, {0, -1}, 10, {}, "floor", 2.5f, {}, {0, 1}},
        {"box right onto the wall", true, {0, 1}, {1, 1}, 0, {1, 0}, 10, {}, "wall", 4, {}, {-1, 0}},
        {"turned box lands on its corner",
         true,
         {0, 3},
         {1, 1},
         45,
         {0, -1},
         10,
         {},
         "floor",
         3 - corner,
         {0, 0},
         {0, 1}},
        {"box stops short", true, {0, 3}, {1, 1}, 0, {0, -1}, 2, {}, "-", 0, {}, {}},
        {"circle starting in the floor",
         false,
         {0, 0},
         {0.5f, 0},
         0,
         {1, 0},
         10,
         {},
         "floor",
         0,
         {0, 0},
         {-1, 0}},
        {"circle starting in the floor, passing through",
         false,
         {0, 0.2f},
         {0.5f, 0},
         0,
         {1, 0},
         10,
         NotFromInside(),
         "wall",
         4,
         {4.5f, 0.2f},
         {-1, 0}},
        {"circle onto the trigger",
         false,
         {2, 5},
         {0.25f, 0},
         0,
         {0, -1},
         10,
         {},
         "zone",
         1.75f,
         {2, 3},
         {0, 1}},
        {"circle ignoring the trigger",
         false,
         {2, 5},
         {0.25f, 0},
         0,
         {0, -1},
         10,
         NoTriggers(),
         "floor",
         4.75f,
         {2, 0},
         {0, 1}},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.what);
        const RaycastHit2D h = c.box ? Physics2D::BoxCast(scene, c.origin, c.size, c.angle, c.direction,
                                                          c.distance, LayerMask::Everything(), c.options)
                                     : Physics2D::CircleCast(scene, c.origin, c.size.x, c.direction,
                                                             c.distance, LayerMask::Everything(), c.options);
        ASSERT_EQ(NameOf(h), c.hit);
        if (!h) continue;
        EXPECT_NEAR(h.distance, c.hitDistance, 1e-3f);
        // No guard is needed as in the ray test, because each row has a finite length above 0.
        EXPECT_NEAR(h.fraction, c.hitDistance / c.distance, 1e-3f);
        if (c.normal.SqrLength() > 0) {
            EXPECT_NEAR(h.normal.x, c.normal.x, 1e-3f);
            EXPECT_NEAR(h.normal.y, c.normal.y, 1e-3f);
        }
        // A start inside a shape has distance 0, and there the point must be the cast's own
        // origin, even when that is {0, 0}.
        if (c.point.SqrLength() > 0 || c.hitDistance == 0) {
            EXPECT_NEAR(h.point.x, c.point.x, 1e-3f);
            EXPECT_NEAR(h.point.y, c.point.y, 1e-3f);
        }
    }
}

TEST_F(PhysicsQueryTest, ConcavePolygonIsExact) {
    // An L: the notch between the arms is empty.
    GameObject* ell = scene.CreateGameObject("ell");
    ell->transform().SetPosition({0, 5});
    ell->AddComponent<PolygonCollider2D>()->points = {{0, 0},       {2, 0},    {2, 0.5f},
                                                      {0.5f, 0.5f}, {0.5f, 2}, {0, 2}};
    // Placed at y = 5, the bottom arm spans x 0 to 2 and y 5 to 5.5, the left arm x 0 to 0.5 and y
    // 5 to 7. The third point is within the outline's bounding box but in neither arm.
    EXPECT_NE(Physics2D::OverlapPoint(scene, {1.5f, 5.25f}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint(scene, {0.25f, 6.5f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {1.5f, 6.5f}), nullptr);
    // Into the notch from the right, down to the bottom arm.
    EXPECT_NEAR(Physics2D::Raycast(scene, {1.5f, 8}, {0, -1}, 5).distance, 2.5f, 1e-4f);
    // Both rays must go 2.5, to the arms' inner faces at y = 5.5 and x = 0.5. If the notch were
    // closed by a straight edge between the arm tips, they would stop after 2.
    EXPECT_NEAR(Physics2D::Raycast(scene, {3, 6.5f}, {-1, 0}, 5).distance, 2.5f, 1e-4f);
    // Mirrored by a negative scale the L opens to the left.
    ell->transform().SetLocalScale({-1, 1});
    // The mirroring also turns the order of the points from anticlockwise to clockwise, and the
    // shape must stay solid all the same. The last check makes sure that nothing is left on the
    // old side.
    EXPECT_NE(Physics2D::OverlapPoint(scene, {-1.5f, 5.25f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {-1.5f, 6.5f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {1.5f, 5.25f}), nullptr);
}

}  // namespace
}  // namespace ms
