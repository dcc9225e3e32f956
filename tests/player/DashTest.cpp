/*
 * Runs the hero's dash in the motor test level and checks its length, its refusals, its energy
 * cost, its damage, its trail and the layer it uses. A test builds a fresh scene, adds the hero
 * through AddPlayer, whose callback sets options ahead of the hero's first frame, then calls Dogge
 * and steps until isDogging turns false. Durations and distances depend on the fixed frame of 1/60
 * s, so tolerances are given in frames. The layer table is shared state that the scene's
 * constructor loads, so AddDashLayers has to come after the scene and before the hero.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "core/ICanTakeDamage.h"
#include "mechanics/Controller2D.h"
#include "mechanics/GhostSprites.h"
#include "mechanics/SimpleGravityObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "player/HeroTestScene.h"
#include "player/Player.h"

namespace ms {

// Records every hit it takes.
class DamageCounter : public Component, public ICanTakeDamage {
    MS_COMPONENT(DamageCounter, Component)
  public:
    int hits = 0;
    int total = 0;
    // Lets a test tell that the damage is credited to the dashing hero and not to some other
    // object.
    GameObject* lastInstigator = nullptr;
    // Only the amount and the instigator are kept; both vectors are ignored. Nothing is filtered,
    // so two hits in one frame would count as two.
    void TakeDamage(int damage, Vec2, GameObject* instigator, Vec2) override {
        ++hits;
        total += damage;
        lastInstigator = instigator;
    }
};
MS_REGISTER_COMPONENT(DamageCounter)

namespace {

// Length of one simulated frame. Factors such as 1.01 or 2.01 on it mean one or two frames plus a
// little room for rounding.
constexpr float kDt = 1.f / 60.f;

float X(const Player& p) {
    return p.transform().position().x;
}

// Runs frames until the dash is over; returns how long it lasted.
float RunDash(test::HeroTestScene& world, Player& p) {
    const float start = Time::time();
    // The cap of 60 frames, one second, makes a dash that never ends fail the check below instead
    // of hanging. Time is counted from this call, so for a dash already under way the result is
    // what was left of it.
    for (int i = 0; i < 60 && p.isDogging(); ++i) world.Step();
    EXPECT_FALSE(p.isDogging());
    return Time::time() - start;
}

TEST(PlayerDash, CoversSevenUnitsInThirtyFiveHundredthsWithoutGravity) {
    struct Case {
        const char* name;
        Vec2 offset;  // from the flat floor marker; above the ground is in the air
        bool facingRight;
    };
    for (const Case& c :
         std::vector<Case>{{"on the ground, right", {0, 0}, true}, {"in the air, left", {6, 1.5f}, false}}) {
        SCOPED_TRACE(c.name);
        test::HeroTestScene world;
        Player* p = world.AddPlayer(world.Marker("FlatFloor") + c.offset);
        // Turning the hero before the dash is what sends it left, as no input is given.
        if (!c.facingRight) p->Flip();
        const float x = X(*p);
        const float y = p->transform().position().y;
        p->Dogge(false);
        ASSERT_TRUE(p->isDogging());
        // The height is followed frame by frame, since a dip that recovers before the end would
        // not show in the final position. This is why the loop is written out here and RunDash is
        // not used.
        float lowest = y;
        const float start = Time::time();
        for (int i = 0; i < 60 && p->isDogging(); ++i) {
            world.Step();
            lowest = std::min(lowest, p->transform().position().y);
        }
        EXPECT_NEAR(Time::time() - start, 0.35f, 1.01f * kDt);
        // 7 units in 0.35 s are 20 units per second, so the one frame of slack in time is a third
        // of a unit in distance.
        EXPECT_NEAR(std::fabs(X(*p) - x), 7, 20 * kDt + 1e-3f);
        EXPECT_EQ(X(*p) > x, c.facingRight);
        EXPECT_NEAR(lowest, y, 1e-4f);  // no gravity while dashing
        // Holds for the airborne case too: the dash ends with the full number of jumps available.
        EXPECT_EQ(p->numberOfJumpLeft, p->numberOfJumpMax);
        EXPECT_FLOAT_EQ(p->doggePowerBar, 100);  // unlimited by default
    }
}

TEST(PlayerDash, StopsFlushAgainstAWall) {
    // 3 units before the wall's face at x 112 (the box is 0.6 wide), in the air and standing
    // on the floor: the feet of a standing hero touch the ground, which the wall probe
    // must not take for the wall.
    for (const float above : {1.f, 0.f}) {
        SCOPED_TRACE(above);
        test::HeroTestScene world;
        Player* p = world.AddPlayer(world.Marker("DashWall") + Vec2{0, above});
        // Fixes the starting gap: 112 - 109 is 3 units, which at 20 per second take 0.15 s, or
        // nine frames, well short of the full 0.35 s.
        ASSERT_NEAR(p->controller->boxcollider->bounds().max.x, 109, 1e-4f);
        world.Step();
        // Emptied so that the refill at the end of the dash can be seen.
        p->numberOfJumpLeft = 0;
        p->Dogge(false);
        const float lasted = RunDash(world, *p);
        EXPECT_NEAR(lasted, 0.15f, 2.01f * kDt);
        EXPECT_NEAR(p->controller->boxcollider->bounds().max.x, 112, 1e-4f);
        // RunDash runs no frame beyond the end of the dash, so this is the velocity the stop
        // itself left, before a raised hero starts to fall.
        EXPECT_EQ(p->velocity, (Vec2{0, 0}));
        EXPECT_EQ(p->numberOfJumpLeft, p->numberOfJumpMax);
        EXPECT_FALSE(p->ghostSprite()->allowGhost());
    }
}

TEST(PlayerDash, Refusals) {
    struct Case {
        const char* name;
        // Holds a std::function and not a plain pointer because the wall cases capture
        // slideOnWall, which is declared before the list and so outlives it.
        std::function<void(test::HeroTestScene&, Player&)> setup;
        bool starts;
    };
    // Brings the hero into a real wall slide by walking it right into a wall, then sets the input
    // under test. With the wall on the right, 1 pushes towards it and -1 away.
    auto slideOnWall = [](test::HeroTestScene& w, Player& p, float inputX) {
        p.transform().SetPosition({65.6f, 9});
        p.MoveRight();
        for (int i = 0; i < 40 && !p.wallSliding; ++i) w.Step();
        // A fatal check leaves only this lambda, not the test, which then goes on to the dash with
        // the input unset.
        ASSERT_TRUE(p.wallSliding);
        // Written last, with no frame before the dash is tried, so the dash sees exactly this
        // input while the slide still holds.
        p.input = {inputX, 0};
    };
    const std::vector<Case> cases = {
        {"standing", [](auto&, Player&) {}, true},
        {"holding down", [](auto&, Player& p) { p.FallDown(); }, false},
        {"shield up", [](auto&, Player& p) { p.isUsingShield = true; }, false},
        {"energy below 5", [](auto&, Player& p) { p.doggePowerBar = 4.9f; }, false},
        {"energy at 5", [](auto&, Player& p) { p.doggePowerBar = 5; }, true},
        {"on a wall without input", [&](auto& w, Player& p) { slideOnWall(w, p, 0); }, false},
        {"on a wall pushing towards it", [&](auto& w, Player& p) { slideOnWall(w, p, 1); }, false},
        {"on a wall pushing away", [&](auto& w, Player& p) { slideOnWall(w, p, -1); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::HeroTestScene world;
        Player* p = world.AddPlayer(world.Marker("FlatFloor"));
        world.Step(5);
        c.setup(world, *p);
        // The energy cases keep the default of unlimited dashing, which spends nothing, and yet
        // 4.9 is refused: the threshold of 5 applies either way.
        p->Dogge(false);
        EXPECT_EQ(p->isDogging(), c.starts);
        // Converted to std::string because comparing two char pointers would compare addresses and
        // not text.
        if (c.starts && c.name == std::string("on a wall pushing away")) {
            EXPECT_FALSE(p->wallSliding);
            EXPECT_EQ(p->doggeDirection, (Vec2{-1, 0}));
        }
    }
}

TEST(PlayerDash, ASecondDashWhileDashingChangesNothing) {
    test::HeroTestScene world;
    Player* p = world.AddPlayer(world.Marker("FlatFloor"));
    p->Dogge(false);
    world.Step(3);
    // Had the second call been accepted, this input would have turned the dash to the left.
    p->input = {-1, 0};
    p->Dogge(false);
    EXPECT_EQ(p->doggeDirection, (Vec2{1, 0}));
    // Three frames are already spent, so about 0.3 s remain. A restarted timer would give the full
    // 0.35 s and fall outside the tolerance.
    EXPECT_NEAR(RunDash(world, *p), 0.35f - 3 * kDt, 1.01f * kDt);
}

TEST(PlayerDash, EnergyIsSpentAndNeverRefilled) {
    test::HeroTestScene world;
    Player* p = world.AddPlayer(world.Marker("FlatFloor"), [](Player& pl) { pl.unlimitedDogge = false; });
    // Enough to start one dash but not two: 8 - 3.5 leaves 4.5, below the 5 needed to start.
    p->doggePowerBar = 8;
    p->Dogge(false);
    RunDash(world, *p);
    // 10 per second for 0.35 s (one frame either way).
    EXPECT_NEAR(p->doggePowerBar, 8 - 3.5f, 10 * kDt + 1e-4f);
    // Two idle seconds, in which even a slow refill would push the bar out of the tolerance.
    world.Step(120);
    EXPECT_NEAR(p->doggePowerBar, 8 - 3.5f, 10 * kDt + 1e-4f);
    p->Dogge(false);
    EXPECT_FALSE(p->isDogging());
}

TEST(PlayerDash, AnEmptyBarEndsTheDash) {
    test::HeroTestScene world;
    Player* p = world.AddPlayer(world.Marker("FlatFloor"), [](Player& pl) {
        pl.unlimitedDogge = false;
        pl.doggeConsume = 150;  // 2.5 per frame
    });
    // The smallest amount that still starts a dash, and exactly two frames' worth at 2.5 each.
    p->doggePowerBar = 5;
    p->Dogge(false);
    // Two frames spend the bar, the third frame's dash step finds it empty.
    const float lasted = RunDash(world, *p);
    // Half a frame of tolerance allows three frames and neither two nor four.
    EXPECT_NEAR(lasted, 3 * kDt, 0.5f * kDt);
    EXPECT_EQ(p->numberOfJumpLeft, p->numberOfJumpMax);
}

TEST(PlayerDash, DamageOnThePathEveryFrameOfContact) {
    test::HeroTestScene world;
    Player* p = world.AddPlayer(world.Marker("FlatFloor"));
    const float x0 = X(*p);
    // A 2-unit-wide target from x0 + 2 to x0 + 4, across the damage line (0.5 above the feet).
    GameObject* target = world.scene().CreateGameObject("Target");
    target->SetLayer(Layers::NameToLayer("Enemies"));
    target->transform().SetPosition(p->transform().position() + Vec2{3, 0.5f});
    target->AddComponent<BoxCollider2D>()->size = {2, 1};
    auto* counter = target->AddComponent<DamageCounter>();
    p->doggeTargetLayer = Layers::GetMask({"Enemies"});
    world.Step();
    p->Dogge(false);
    // The line runs from the last frame's x to 0.5 past this frame's x.
    int framesOnTarget = 0;
    for (int i = 0; i < 60 && p->isDogging(); ++i) {
        // Read before the step, because the line to be tested starts where the hero was before
        // this frame's move, while its far end comes from the position after it.
        const float from = p->lastPosX;
        world.Step();
        const float to = X(*p) + 0.5f;
        // Two ranges overlap when each starts before the other ends. The frame in which the dash
        // stops is left out, as it deals no damage.
        if (p->isDogging() && from <= x0 + 4 && to >= x0 + 2) ++framesOnTarget;
    }
    // Without a lower bound the equality below would also hold for a dash that never touched the
    // target, with 0 hits on 0 frames.
    EXPECT_GE(framesOnTarget, 5);
    EXPECT_EQ(counter->hits, framesOnTarget);
    EXPECT_EQ(counter->total, 100 * counter->hits);
    EXPECT_EQ(counter->lastInstigator, &p->gameObject());
}

TEST(PlayerDash, OverObjectIgnoresHitsAndHitObjectTakesThem) {
    struct Case {
        Player::DoggeType type;
        bool hurt;
    };
    for (const Case& c :
         std::vector<Case>{{Player::DoggeType::OverObject, false}, {Player::DoggeType::HitObject, true}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        test::HeroTestScene world;
        Player* p = world.AddPlayer(world.Marker("FlatFloor"), [&](Player& pl) { pl.doggeType = c.type; });
        // Has no collider: it serves merely as the instigator of the hit that is dealt by hand
        // below.
        GameObject* enemy = world.scene().CreateGameObject("Enemy");
        enemy->transform().SetPosition(p->transform().position() + Vec2{1, 0});
        const int health = p->Health();
        p->Dogge(false);
        // One frame puts the hero in the middle of the dash, where the two types differ in how
        // they treat a hit.
        world.Step();
        p->TakeDamage(1, {0, 0}, enemy, {0, 0});
        EXPECT_EQ(p->Health() < health, c.hurt);
    }
}

TEST(PlayerDash, PushesTheCrateOnItsPath) {
    test::HeroTestScene world;
    GameObject* crate = world.scene().Find("MotorTest/Objects/crate");
    ASSERT_NE(crate, nullptr);
    ASSERT_NE(crate->GetComponent<SimpleGravityObject>(), nullptr);
    const float crateX = crate->transform().position().x;
    // Five units to the left of the crate, so a dash of 7 carries the hero about two units past
    // its centre and pushes it from both sides.
    Player* p = world.AddPlayer({crateX - 5, 2});
    world.Step(5);
    EXPECT_NEAR(crate->transform().position().x, crateX, 1e-4f);  // resting on the ground
    p->Dogge(false);
    RunDash(world, *p);
    // One second for the slide to die away, since both the final offset and the speed are checked
    // at rest.
    world.Step(60);
    // Each frame the damage line crosses it, a hit sets its speed to 2 away from the
    // player (right while the player is left of its centre, then left); the slide after
    // the last hit dies away within 0.2 units.
    const float moved = std::fabs(crate->transform().position().x - crateX);
    // The pushes to the right and to the left partly cancel, so the net shift is small. The lower
    // bound rules out a crate that was never hit.
    EXPECT_GT(moved, 0.05f);
    EXPECT_LT(moved, 0.8f);
    EXPECT_NEAR(crate->GetComponent<SimpleGravityObject>()->velocity.x, 0, 0.01f);
}

TEST(PlayerDash, TheTrailRunsWithTheDash) {
    test::HeroTestScene world;
    Player* p = world.AddPlayer(world.Marker("FlatFloor"));
    GhostSprites* trail = p->ghostSprite();
    ASSERT_NE(trail, nullptr);
    EXPECT_FALSE(trail->allowGhost());
    p->Dogge(false);
    EXPECT_TRUE(trail->allowGhost());
    // Ten frames are 0.17 s, about half of the dash, so the trail is looked at while it is still
    // being laid.
    world.Step(10);
    EXPECT_GT(trail->ghostList.size(), 0u);
    RunDash(world, *p);
    // The remaining ghosts are expected to be gone one frame after the dash, not at the very
    // moment it ends.
    world.Step();
    EXPECT_FALSE(trail->allowGhost());
    EXPECT_TRUE(trail->ghostList.empty());
}

}  // namespace
}  // namespace ms

namespace ms {
namespace {

// The level's layer table with the dash's own layer added where the data has none yet.
void AddDashLayers() {
    std::array<std::string, 32> names;
    // Copies the whole table first, because Set further down replaces all 32 names at once and
    // existing layers must keep their numbers.
    for (int i = 0; i < 32; ++i) names[static_cast<size_t>(i)] = Layers::LayerToName(i);
    auto add = [&](const char* name) {
        // A name that is already present keeps its slot, so calling this on a complete table
        // changes nothing. If no slot is free, the name is not added.
        if (Layers::NameToLayer(name) >= 0) return;
        for (auto& n : names)
            if (n.empty()) {
                n = name;
                return;
            }
    };
    add("IgnoreAll");
    add("HidingZone");
    Layers::Set(names, Layers::Tags());
}

TEST(PlayerDash, LayerDuringTheDash) {
    struct Case {
        Player::DoggeType type;
        const char* during;
    };
    for (const Case& c : std::vector<Case>{{Player::DoggeType::OverObject, "IgnoreAll"},
                                           {Player::DoggeType::HitObject, "Player"}}) {
        SCOPED_TRACE(c.during);
        test::HeroTestScene world;
        AddDashLayers();
        Player* p = world.AddPlayer(world.Marker("FlatFloor"), [&](Player& pl) { pl.doggeType = c.type; });
        world.Step();
        EXPECT_EQ(Layers::LayerToName(p->gameObject().layer()), "Player");
        p->Dogge(false);
        // The layer is read while the dash is running: two frames are far short of its 0.35 s.
        world.Step(2);
        EXPECT_EQ(Layers::LayerToName(p->gameObject().layer()), c.during);
        RunDash(world, *p);
        // The return to the old layer is checked after one more frame, not at the instant the dash
        // ends.
        world.Step();
        EXPECT_EQ(Layers::LayerToName(p->gameObject().layer()), "Player");
    }
}

TEST(PlayerDash, AHiddenPlayerComesOutOnThePlayerLayer) {
    test::HeroTestScene world;
    AddDashLayers();
    Player* p = world.AddPlayer(world.Marker("FlatFloor"),
                                [](Player& pl) { pl.doggeType = Player::DoggeType::HitObject; });
    // HitObject is the type that stays on the Player layer, so the change seen below comes from
    // leaving the hiding zone. No frame runs in between: Dogge itself makes the switch.
    p->gameObject().SetLayer(Layers::NameToLayer("HidingZone"));
    p->Dogge(false);
    EXPECT_EQ(Layers::LayerToName(p->gameObject().layer()), "Player");
}

}  // namespace
}  // namespace ms
