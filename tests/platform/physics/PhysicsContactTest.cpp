// Trigger and collision callbacks: timing, who hears them, and how they end.
#include <gtest/gtest.h>

#include <optional>

#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsTestSupport.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace ms {
namespace {

using physics_test::ContactLog;
using physics_test::MakeBox;
using physics_test::RunFrames;
using Lines = std::vector<std::string>;

// Moves its object by a fixed step in every Update, as the character motor does.
class Walker : public Component {
  public:
    Vec2 step{};
    void Update() override { transform().Translate(step); }
};

class PhysicsContactTest : public ::testing::Test {
  protected:
    void SetUp() override { Time::Reset(); }
    Scene scene{"test", 0};
};

struct MoverCase {
    const char* what;
    std::optional<RigidbodyType2D> body;  // none: a collider without a body
    bool byCode;                          // else by the body's velocity
};

TEST_F(PhysicsContactTest, TriggerEnterStayExitWhateverMovesTheCollider) {
    const MoverCase cases[] = {
        {"no body, moved by code", std::nullopt, true},
        {"kinematic body, moved by code", RigidbodyType2D::Kinematic, true},
        {"kinematic body, moved by its velocity", RigidbodyType2D::Kinematic, false},
        {"dynamic body, moved by its velocity", RigidbodyType2D::Dynamic, false},
        {"dynamic body, moved by code", RigidbodyType2D::Dynamic, true},
    };
    for (const MoverCase& c : cases) {
        SCOPED_TRACE(c.what);
        Time::Reset();
        Scene s("contacts", 0);
        // The zone spans x -1..1; the mover (0.5 wide) overlaps it from x = -1.25 to 1.25
        // and advances 0.25 a frame from x = -3.1: frames 8 to 17 inside.
        auto* zoneLog = MakeBox(s, "zone", {0, 0}, {2, 2}, true)->AddComponent<ContactLog>();
        GameObject* mover = MakeBox(s, "mover", {-3.1f, 0}, {0.5f, 0.5f});
        auto* moverLog = mover->AddComponent<ContactLog>();
        if (c.body) {
            auto* rb = mover->AddComponent<Rigidbody2D>();
            rb->bodyType = *c.body;
            rb->gravityScale = 0;
            if (!c.byCode) rb->velocity = {15, 0};
        }
        if (c.byCode) mover->AddComponent<Walker>()->step = {0.25f, 0};
        for (int frame = 1; frame <= 20; ++frame) {
            RunFrames(s);
            SCOPED_TRACE("frame " + std::to_string(frame));
            const Lines expectedZone = frame < 8     ? Lines{}
                                       : frame == 8  ? Lines{"TriggerEnter mover"}
                                       : frame < 18  ? Lines{"TriggerStay mover"}
                                       : frame == 18 ? Lines{"TriggerExit mover"}
                                                     : Lines{};
            Lines expectedMover;
            for (const std::string& l : expectedZone)
                expectedMover.push_back(l.substr(0, l.find(' ')) + " zone");
            ASSERT_EQ(zoneLog->Take(), expectedZone);
            ASSERT_EQ(moverLog->Take(), expectedMover);
        }
        EXPECT_NEAR(mover->transform().position().x, -3.1f + 20 * 0.25f, 1e-3f);
    }
}

TEST_F(PhysicsContactTest, ExitComesAtOnceWhenTheOtherSideGoesAway) {
    auto* zoneLog = MakeBox(scene, "zone", {0, 0}, {2, 2}, true)->AddComponent<ContactLog>();
    GameObject* mover = MakeBox(scene, "mover", {-3, 0}, {0.5f, 0.5f});
    auto* moverLog = mover->AddComponent<ContactLog>();
    RunFrames(scene);
    mover->transform().SetPosition({0, 0});
    RunFrames(scene, 2);
    ASSERT_EQ(zoneLog->Take(), (Lines{"TriggerEnter mover", "TriggerStay mover"}));
    moverLog->Take();

    // Deactivated: the zone hears the exit inside SetActive; the inactive side hears nothing.
    mover->SetActive(false);
    EXPECT_EQ(zoneLog->Take(), (Lines{"TriggerExit mover"}));
    EXPECT_EQ(moverLog->Take(), Lines{});
    RunFrames(scene, 2);
    EXPECT_EQ(zoneLog->Take(), Lines{});
    mover->SetActive(true);
    RunFrames(scene);
    EXPECT_EQ(zoneLog->Take(), (Lines{"TriggerEnter mover"}));
    EXPECT_EQ(moverLog->Take(), (Lines{"TriggerEnter zone"}));

    // Only the collider turned off: the object's other components still hear the exit.
    auto* box = mover->GetComponent<BoxCollider2D>();
    box->SetEnabled(false);
    EXPECT_EQ(zoneLog->Take(), (Lines{"TriggerExit mover"}));
    EXPECT_EQ(moverLog->Take(), (Lines{"TriggerExit zone"}));
    box->SetEnabled(true);
    RunFrames(scene);
    zoneLog->Take();
    moverLog->Take();

    // A parent deactivated takes its child collider out as well.
    GameObject* holder = scene.CreateGameObject("holder");
    mover->transform().SetParent(&holder->transform());
    RunFrames(scene);
    EXPECT_EQ(zoneLog->Take(), (Lines{"TriggerStay mover"}));
    holder->SetActive(false);
    EXPECT_EQ(zoneLog->Take(), (Lines{"TriggerExit mover"}));
    holder->SetActive(true);
    RunFrames(scene);
    zoneLog->Take();

    // Destroyed: still there (and touching) for the rest of the frame, gone at its end.
    scene.Destroy(holder);
    RunFrames(scene);
    EXPECT_EQ(zoneLog->Take(), (Lines{"TriggerStay mover", "TriggerExit mover"}));
    RunFrames(scene);
    EXPECT_EQ(zoneLog->Take(), Lines{});

    // The trigger itself destroyed: the collider inside hears the exit.
    GameObject* visitor = MakeBox(scene, "visitor", {3, 0}, {0.5f, 0.5f});
    auto* otherLog = visitor->AddComponent<ContactLog>();
    RunFrames(scene);
    visitor->transform().SetPosition({0.5f, 0});
    RunFrames(scene);
    ASSERT_EQ(otherLog->Take(), (Lines{"TriggerEnter zone"}));
    scene.Destroy(&zoneLog->gameObject());
    RunFrames(scene);
    EXPECT_EQ(otherLog->Take(), (Lines{"TriggerStay zone", "TriggerExit zone"}));
}

TEST_F(PhysicsContactTest, CollidersOfOneBodyOrOneHierarchyDoNotTouchEachOther) {
    // A platform's solid box and its own rider zone, no bodies.
    GameObject* platform = MakeBox(scene, "platform", {0, 0}, {2, 0.5f});
    auto* platformLog = platform->AddComponent<ContactLog>();
    GameObject* riders = MakeBox(scene, "riders", {0, 0.3f}, {2, 0.5f}, true);
    riders->transform().SetParent(&platform->transform());
    auto* ridersLog = riders->AddComponent<ContactLog>();
    // An enemy's body box and its sight trigger on one kinematic body.
    GameObject* enemy = MakeBox(scene, "enemy", {5, 0}, {1, 1});
    enemy->AddComponent<BoxCollider2D>()->isTrigger = true;
    enemy->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    auto* enemyLog = enemy->AddComponent<ContactLog>();
    RunFrames(scene, 3);
    EXPECT_EQ(platformLog->Take(), Lines{});
    EXPECT_EQ(ridersLog->Take(), Lines{});
    EXPECT_EQ(enemyLog->Take(), Lines{});

    // Someone else's trigger does see both of the enemy's colliders.
    auto* probeLog = MakeBox(scene, "probe", {5, 0}, {0.2f, 0.2f}, true)->AddComponent<ContactLog>();
    RunFrames(scene);
    EXPECT_EQ(probeLog->Take(), (Lines{"TriggerEnter enemy", "TriggerEnter enemy"}));
    EXPECT_EQ(enemyLog->Take(), (Lines{"TriggerEnter probe", "TriggerEnter probe"}));
}

TEST_F(PhysicsContactTest, CollidersThatNeverMoveDoNotSetOffTriggers) {
    // Level geometry and a pickup resting on it: static, never moved, never reported.
    auto* floorLog = MakeBox(scene, "floor", {0, -0.5f}, {10, 1})->AddComponent<ContactLog>();
    auto* coinLog = MakeBox(scene, "coin", {0, 0.2f}, {0.5f, 0.5f}, true)->AddComponent<ContactLog>();
    RunFrames(scene, 3);
    EXPECT_EQ(floorLog->Take(), Lines{});
    EXPECT_EQ(coinLog->Take(), Lines{});
    // Placed inside in the frame it is made is not moving either; moved later it is.
    GameObject* crate = MakeBox(scene, "crate", {0.1f, 0.2f}, {0.2f, 0.2f});
    RunFrames(scene, 2);
    EXPECT_EQ(coinLog->Take(), Lines{});
    crate->transform().Translate({0.05f, 0});
    RunFrames(scene, 2);
    EXPECT_EQ(coinLog->Take(), (Lines{"TriggerEnter crate", "TriggerStay crate"}));
    // A kinematic body counts as moving from the start.
    MakeBox(scene, "guard", {-0.1f, 0.2f}, {0.2f, 0.2f})->AddComponent<Rigidbody2D>()->isKinematic = true;
    RunFrames(scene);
    EXPECT_EQ(coinLog->Take(), (Lines{"TriggerStay crate", "TriggerEnter guard"}));
    EXPECT_EQ(floorLog->Take(), Lines{});
}

TEST_F(PhysicsContactTest, ABodyHearsItsChildCollidersContacts) {
    GameObject* hero = scene.CreateGameObject("hero");
    auto* rb = hero->AddComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    auto* heroLog = hero->AddComponent<ContactLog>();
    GameObject* feet = MakeBox(scene, "feet", {0, -0.5f}, {0.4f, 0.2f}, true);
    feet->transform().SetParent(&hero->transform());
    auto* feetLog = feet->AddComponent<ContactLog>();
    ASSERT_EQ(feet->GetComponent<BoxCollider2D>()->attachedRigidbody(), rb);
    auto* coinLog = MakeBox(scene, "coin", {3, -0.5f}, {0.5f, 0.5f}, true)->AddComponent<ContactLog>();

    // The hero is moved by code; its child collider rides along on the body.
    hero->transform().SetPosition({3, 0});
    RunFrames(scene);
    EXPECT_EQ(coinLog->Take(), (Lines{"TriggerEnter feet"}));
    EXPECT_EQ(feetLog->Take(), (Lines{"TriggerEnter coin"}));
    EXPECT_EQ(heroLog->Take(), (Lines{"TriggerEnter coin"}));
}

TEST_F(PhysicsContactTest, CollisionCallbacksCarryTheContact) {
    GameObject* floor = MakeBox(scene, "floor", {0, -0.5f}, {10, 1});
    auto* floorLog = floor->AddComponent<ContactLog>();
    GameObject* crate = MakeBox(scene, "crate", {0, 2}, {1, 1});
    crate->AddComponent<Rigidbody2D>();
    auto* crateLog = crate->AddComponent<ContactLog>();

    int frames = 0;
    while (crateLog->lines.empty() && frames < 120) {
        RunFrames(scene);
        ++frames;
    }
    ASSERT_EQ(crateLog->Take(), (Lines{"CollisionEnter floor"}));
    ASSERT_EQ(floorLog->lines, (Lines{"CollisionEnter crate"}));
    // Falling 1.5 units takes about 0.55 s.
    EXPECT_NEAR(frames, 33, 2);
    const Collision2D& c = crateLog->lastCollision;
    EXPECT_EQ(c.gameObject, floor);
    EXPECT_EQ(c.collider, floor->GetComponent<Collider2D>());
    EXPECT_EQ(c.otherCollider, crate->GetComponent<Collider2D>());
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_GE(c.contactCount, 1);
    EXPECT_NEAR(c.normal().x, 0, 1e-4f);
    EXPECT_NEAR(c.normal().y, 1, 1e-4f);  // from the floor towards the crate
    EXPECT_NEAR(c.contacts[0].point.y, 0, 0.05f);
    // The floor rises to meet the crate at the speed of the fall (about 5.4 units/s).
    EXPECT_NEAR(c.relativeVelocity.y, std::sqrt(2 * 9.81f * 1.5f), 0.3f);
    const Collision2D& f = floorLog->lastCollision;
    EXPECT_NEAR(f.normal().y, -1, 1e-4f);
    EXPECT_EQ(f.rigidbody, crate->GetComponent<Rigidbody2D>());
    EXPECT_NEAR(f.relativeVelocity.y, -c.relativeVelocity.y, 1e-5f);
    floorLog->Take();

    RunFrames(scene, 3);
    EXPECT_EQ(crateLog->Take(), (Lines{"CollisionStay floor", "CollisionStay floor", "CollisionStay floor"}));
    EXPECT_EQ(floorLog->Take(), (Lines{"CollisionStay crate", "CollisionStay crate", "CollisionStay crate"}));

    // The floor switched off: the crate hears the exit at once and falls on.
    floor->SetActive(false);
    EXPECT_EQ(crateLog->Take(), (Lines{"CollisionExit floor"}));
    EXPECT_EQ(crateLog->lastCollision.contactCount, 0);
    const float y = crate->transform().position().y;
    RunFrames(scene, 10);
    EXPECT_EQ(crateLog->Take(), Lines{});
    EXPECT_LT(crate->transform().position().y, y - 0.1f);
}

TEST_F(PhysicsContactTest, ATouchWithinOneFrameStillGivesEnterAndExit) {
    // A frame of four steps in which a fast body passes through a thin gate.
    auto* gateLog = MakeBox(scene, "gate", {0, 0}, {0.2f, 2}, true)->AddComponent<ContactLog>();
    GameObject* bullet = MakeBox(scene, "bullet", {-0.55f, 0}, {0.2f, 0.2f});
    auto* rb = bullet->AddComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    rb->velocity = {12, 0};
    RunFrames(scene, 1, 4.f / 60.f);
    EXPECT_EQ(scene.Service<PhysicsWorld2D>().stepCount(), 4);
    EXPECT_EQ(gateLog->Take(), (Lines{"TriggerEnter bullet", "TriggerExit bullet"}));
    RunFrames(scene);
    EXPECT_EQ(gateLog->Take(), Lines{});
}

TEST_F(PhysicsContactTest, IgnoredLayerPairsNeverTouch) {
    constexpr int kGhost = 4;
    Physics2D::IgnoreLayerCollision(scene, 0, kGhost);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(scene, kGhost, 0));
    MakeBox(scene, "floor", {0, -0.5f}, {10, 1});
    auto* zoneLog = MakeBox(scene, "zone", {5, 0}, {2, 2}, true)->AddComponent<ContactLog>();
    GameObject* ghost = MakeBox(scene, "ghost", {0, 1}, {1, 1}, false, kGhost);
    ghost->AddComponent<Rigidbody2D>();
    GameObject* walker = MakeBox(scene, "walker", {5, 0}, {0.5f, 0.5f}, false, kGhost);
    walker->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    RunFrames(scene, 60);
    EXPECT_EQ(zoneLog->Take(), Lines{});
    EXPECT_LT(ghost->transform().position().y, -0.5f);  // fell through the floor

    // Back on the default layer the walker is seen by the next frame.
    walker->SetLayer(0);
    RunFrames(scene);
    EXPECT_EQ(zoneLog->Take(), (Lines{"TriggerEnter walker"}));
}

TEST_F(PhysicsContactTest, APausedWorldIsQuiet) {
    auto* zoneLog = MakeBox(scene, "zone", {0, 0}, {2, 2}, true)->AddComponent<ContactLog>();
    MakeBox(scene, "mover", {0, 0}, {0.5f, 0.5f})->AddComponent<Rigidbody2D>()->bodyType =
        RigidbodyType2D::Kinematic;
    RunFrames(scene);
    ASSERT_EQ(zoneLog->Take(), (Lines{"TriggerEnter mover"}));
    Time::SetTimeScale(0);
    RunFrames(scene, 3);
    EXPECT_EQ(zoneLog->Take(), Lines{});
    Time::SetTimeScale(1);
    RunFrames(scene);
    EXPECT_EQ(zoneLog->Take(), (Lines{"TriggerStay mover"}));
}

}  // namespace
}  // namespace ms
