#include <gtest/gtest.h>

#include <algorithm>

#include "camera/CameraPlay_Shake.h"
#include "core/GameManager.h"
#include "core/IListener.h"
#include "level/FallingObj.h"
#include "level/GiveDamageToPlayer.h"
#include "level/GiveDamageToTarget.h"
#include "level/LaserObstacle.h"
#include "level/LevelObjectsScene.h"
#include "level/SmartDamageObject.h"
#include "level/SmartFallingStone.h"
#include "level/SpearTrap.h"
#include "platform/data/Prefab.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "player/Player.h"

namespace ms {
namespace {

// A trigger box centred at `center`, on the layer "Trigger".
GameObject* Zone(test::LevelObjectsScene& level, Vec2 center, Vec2 size) {
    GameObject* o = level.scene().CreateGameObject("Zone");
    o->SetLayer(Layers::NameToLayer("Trigger"));
    o->transform().SetPosition(center);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = size;
    return o;
}

// A solid board turned `degrees`, on `layer`.
GameObject* Board(test::LevelObjectsScene& level, Vec2 center, Vec2 size, float degrees, const char* layer) {
    GameObject* o = level.Ground(center, size);
    o->transform().SetRotation(degrees);
    o->SetLayer(Layers::NameToLayer(layer));
    return o;
}

bool GameOverCalled(test::LevelObjectsScene& level) {
    return level.game().State != GameManager::GameState::Playing;
}

// Contact damage hurts and knocks back only when it has damage to give; the push is away
// from the hazard and down for a hero standing still.
TEST(GiveDamageToPlayer, OnlyDamageHurtsAndPushes) {
    struct Case {
        int damage;
        int healthAfter;
        bool pushed;
    };
    for (const Case c : {Case{0, 3, false}, Case{1, 2, true}}) {
        SCOPED_TRACE(c.damage);
        test::LevelObjectsScene level;
        GameObject* zone = Zone(level, {0.6f, 0.5f}, {1, 1});
        zone->AddComponent<GiveDamageToPlayer>()->DamageToPlayer = c.damage;
        Vec2 fastest{};
        for (int f = 0; f < 20; ++f) {
            level.Step();
            const Vec2 v = level.player()->velocity;
            if (std::fabs(v.x) > std::fabs(fastest.x)) fastest = v;
        }
        EXPECT_EQ(level.player()->Health(), c.healthAfter);
        if (c.pushed) {
            EXPECT_NEAR(fastest.x, -8, 0.01f);
            EXPECT_LT(fastest.y, 0);
        } else {
            EXPECT_NEAR(fastest.x, 0, 0.01f);
        }
    }
}

// A hero above the head height stomps: it bounces, is not hurt, and the object takes
// damageOnHead only when it can take damage at all.
TEST(GiveDamageToPlayer, AStompBouncesTheHeroAndHurtsOnlyWhatCanBeHurt) {
    for (bool breakable : {false, true}) {
        SCOPED_TRACE(breakable);
        test::LevelObjectsScene level;
        GameObject* zone = Zone(level, {0, -0.2f}, {1, 1});
        auto* hazard = zone->AddComponent<GiveDamageToPlayer>();
        hazard->canBeKillOnHead = true;
        hazard->damageOnHead = 20;
        hazard->rateDamage = 1;  // one stomp while the hero leaves the area
        SmartDamageObject* prop = breakable ? zone->AddComponent<SmartDamageObject>() : nullptr;
        float rising = 0;
        for (int f = 0; f < 10; ++f) {
            level.Step();
            rising = std::max(rising, level.player()->velocity.y);
        }
        EXPECT_NEAR(rising, 6, 0.01f);
        EXPECT_EQ(level.player()->Health(), 3);
        if (prop) EXPECT_FLOAT_EQ(prop->currentHealth, 50 - 20 * 1.f);
    }
}

// A FallTo hazard spares a hero rising through it; a Contact one does not, and a FallTo one
// hurts a hero that stands in it.
TEST(GiveDamageToTarget, FallToSparesARisingHero) {
    struct Case {
        GiveDamageToTarget::DEALDAMAGETOPLAYER kind;
        bool jump;
        int healthAfter;
    };
    using K = GiveDamageToTarget::DEALDAMAGETOPLAYER;
    for (const Case c : {Case{K::FallTo, true, 3}, Case{K::Contact, true, 2}, Case{K::FallTo, false, 2}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " jump " << c.jump);
        test::LevelObjectsScene level;
        level.Step(5);
        if (c.jump) level.player()->Jump();
        GameObject* zone = Zone(level, {0, 2}, {2, 8});
        auto* hazard = zone->AddComponent<GiveDamageToTarget>();
        hazard->deadDamageToPlayer = c.kind;
        hazard->Damage = 1;
        hazard->targetLayer = Layers::GetMask({"Player"});
        int health = 3;
        // While the jump rises (or as long for a hero standing still).
        for (int f = 0; f < 15; ++f) {
            level.Step();
            if (c.jump) ASSERT_GT(level.player()->velocity.y, 0) << "frame " << f;
            health = level.player()->Health();
        }
        EXPECT_EQ(health, c.healthAfter);
    }
}

// Only targets on targetLayer that take damage are hurt; with repeatDamage a target that
// stays is hurt again after each damageRate, without it once until re-activation.
TEST(GiveDamageToTarget, HurtsTargetsOnItsLayerAtItsRate) {
    for (bool repeat : {true, false}) {
        SCOPED_TRACE(repeat);
        test::LevelObjectsScene level;
        level.PlacePlayer({-10, 0});
        GameObject* zone = Zone(level, {5, 1}, {2, 2});
        auto* hazard = zone->AddComponent<GiveDamageToTarget>();
        hazard->Damage = 10;
        hazard->damageRate = 0.5f;
        hazard->repeatDamage = repeat;
        hazard->targetLayer = Layers::GetMask({"Enemies"});
        SmartDamageObject* props[2];
        for (int i = 0; i < 2; ++i) {
            GameObject* prop = Zone(level, {5, 1}, {0.5f, 0.5f});
            prop->SetLayer(Layers::NameToLayer(i == 0 ? "Enemies" : "Default"));
            // A mover, as an enemy is: contacts are reported for colliders on bodies.
            prop->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
            props[i] = prop->AddComponent<SmartDamageObject>();
        }
        level.Run(0.75f);
        EXPECT_FLOAT_EQ(props[0]->currentHealth, repeat ? 30 : 40);
        EXPECT_FLOAT_EQ(props[1]->currentHealth, 50) << "not on the target layer";
    }
}

// A straight beam ends at the first solid thing across it; triggers do not stop it.
TEST(LaserObstacle, AStraightBeamEndsAtTheFirstSolidThing) {
    struct Case {
        const char* across;
        float endX;
    };
    for (const Case c : {Case{"nothing", 5}, Case{"wall", 1.5f}, Case{"trigger", 5}}) {
        SCOPED_TRACE(c.across);
        test::LevelObjectsScene level;
        level.PlacePlayer({-20, 0});
        if (std::string(c.across) == "wall") level.Ground({2, 3}, {1, 4});
        if (std::string(c.across) == "trigger") Zone(level, {1, 3}, {1, 2});
        GameObject* end = level.scene().CreateGameObject("End");
        end->transform().SetPosition({5, 3});
        GameObject* o = level.scene().CreateGameObject("Laser");
        o->transform().SetPosition({-5, 3});
        auto* laser = o->AddComponent<LaserObstacle>();
        laser->endPoint = end;
        level.Step(2);
        const auto& pts = laser->Points();
        ASSERT_EQ(pts.size(), 2u);
        EXPECT_NEAR(pts[0].x, -5, 1e-4f);
        EXPECT_NEAR(pts[1].x, c.endX, 1e-3f);
        EXPECT_NEAR(pts[1].y, 3, 1e-3f);
    }
}

// The hero in a straight beam is hurt (the default damage kills) and the beam ends on him.
TEST(LaserObstacle, TheHeroInTheBeamStopsItAndIsHurt) {
    test::LevelObjectsScene level;
    GameObject* end = level.scene().CreateGameObject("End");
    end->transform().SetPosition({5, 0.5f});
    GameObject* o = level.scene().CreateGameObject("Laser");
    o->transform().SetPosition({-5, 0.5f});
    auto* laser = o->AddComponent<LaserObstacle>();
    laser->endPoint = end;
    level.Step(2);
    ASSERT_EQ(laser->Points().size(), 2u);
    EXPECT_LT(laser->Points()[1].x, 0);
    EXPECT_GT(laser->Points()[1].x, -1);
    EXPECT_TRUE(GameOverCalled(level));
}

// A bouncing beam leaving upwards meets a mirror at 45 degrees and goes on to the right:
// it ends at the wall there, or after the length it has left when there is none.
TEST(LaserObstacle, AMirrorStopsTheBeamAndSendsItOn) {
    for (bool wall : {true, false}) {
        SCOPED_TRACE(wall);
        test::LevelObjectsScene level;
        level.PlacePlayer({-20, 0});
        Board(level, {0, 4}, {2, 0.2f}, 45, "Mirror");
        if (wall) level.Ground({6, 4}, {1, 6});
        GameObject* o = level.scene().CreateGameObject("Laser");
        o->transform().SetPosition({0, 1});
        auto* laser = o->AddComponent<LaserObstacle>();
        laser->type = LaserObstacle::Type::Reflect;
        laser->numberReflect = 2;
        laser->laserLength = 20;
        laser->reflectLayer = Layers::GetMask({"Mirror", "Ground"});
        level.Step(2);
        const auto& pts = laser->Points();
        ASSERT_EQ(pts.size(), 3u);
        EXPECT_NEAR(pts[1].x, 0, 1e-3f);
        const float firstLeg = pts[1].y - 1;
        EXPECT_NEAR(firstLeg, 3 - 0.1f * std::sqrt(2.f), 0.01f) << "the board's lower face under its centre";
        EXPECT_NEAR(pts[2].y, pts[1].y, 0.01f) << "the second leg is level";
        EXPECT_NEAR(pts[2].x, wall ? 5.5f : 20 - firstLeg, 0.02f);
    }
}

// numberReflect 3 with every leg meeting a surface: four points, no free end, and the three
// contact effects glowing at the three ends.
TEST(LaserObstacle, ThreeBouncesThatAllHitDrawFourPoints) {
    test::LevelObjectsScene level;
    level.PlacePlayer({-20, 0});
    Board(level, {0, 4}, {2, 0.2f}, 45, "Mirror");   // up -> right
    Board(level, {4, 4}, {2, 0.2f}, -45, "Mirror");  // right -> down, onto the floor
    GameObject* o = level.scene().CreateGameObject("Laser");
    o->transform().SetPosition({0, 1});
    auto* laser = o->AddComponent<LaserObstacle>();
    laser->type = LaserObstacle::Type::Reflect;
    laser->numberReflect = 3;
    laser->reflectLayer = Layers::GetMask({"Mirror", "Ground"});
    laser->laserContactFX = PrefabRef{Resources::LoadPrefab("prefabs/level/LaserSpark.json"), {}};
    level.Step(2);
    const auto& pts = laser->Points();
    ASSERT_EQ(pts.size(), 4u);
    EXPECT_NEAR(pts[3].y, 0, 1e-3f) << "the last leg ends on the floor";
    EXPECT_NEAR(pts[3].x, pts[2].x, 0.01f);
    ASSERT_EQ(laser->ContactEffects().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        GameObject* fx = laser->ContactEffects()[i].Get();
        ASSERT_NE(fx, nullptr);
        EXPECT_TRUE(fx->activeSelf()) << i;
        EXPECT_NEAR(Vec2::Distance(fx->transform().position(), pts[i + 1]), 0, 1e-3f) << i;
    }
}

// The shipped spear row fires once when the hero comes near: spears 0 and 1 each hold the
// row for delayWarning, the others for delayPerSpear; every spear ends at its path's end and
// nothing moves again when the hero comes back.
TEST(SpearTrap, TheRowFiresOnceWithItsPauses) {
    test::LevelObjectsScene level;
    level.PlacePlayer({-10, 0});
    GameObject* row = level.Spawn("SpearRow", {0, 0});
    auto* trap = row->GetComponent<SpearTrap>();
    level.Step();
    const std::vector<GameObject*> spears = trap->Spears();
    ASSERT_EQ(spears.size(), 5u);
    std::vector<Vec2> start;
    for (GameObject* s : spears) start.push_back(s->transform().position());
    EXPECT_NEAR(start[0].y, 1, 1e-4f);
    EXPECT_NEAR(start[1].y, 0.6f, 1e-4f);
    EXPECT_NEAR(start[2].y, 0, 1e-4f);

    level.PlacePlayer({-1.8f, 0});
    std::vector<float> moved(5, -1);
    const float t0 = Time::time();
    for (int f = 0; f < 150; ++f) {
        level.Step();
        for (size_t i = 0; i < 5; ++i)
            if (moved[i] < 0 && spears[i]->transform().position() != start[i]) moved[i] = Time::time() - t0;
    }
    ASSERT_TRUE(trap->isTriggered());
    const float gaps[] = {0.5f, 0.5f, 0.1f, 0.1f};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(moved[i + 1] - moved[i], gaps[i], 1.5f / 60) << "after spear " << i;
    for (GameObject* s : spears) EXPECT_NEAR(s->transform().position().y, 1.3f, 1e-3f);

    level.PlacePlayer({-10, 0});
    level.Step(10);
    level.PlacePlayer({-1.8f, 0});
    level.Run(2);
    for (GameObject* s : spears) EXPECT_NEAR(s->transform().position().y, 1.3f, 1e-3f) << "fired again";
}

// After a continue the shipped row stands ready again: one row of five spears, the first two
// as warnings, waiting for the hero.
TEST(SpearTrap, AContinueBringsBackARowReadyToFire) {
    test::LevelObjectsScene level;
    level.PlacePlayer({-1.8f, 0});
    level.Spawn("SpearRow", {0, 0});
    level.Run(2);
    level.PlacePlayer({-10, 0});
    IListener::Broadcast(level.scene(), IListener::Event::IOnRespawn);
    level.Step(2);
    const std::vector<SpearTrap*> rows = level.scene().FindObjectsOfType<SpearTrap>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows[0]->isTriggered());
    const std::vector<GameObject*> spears = rows[0]->Spears();
    ASSERT_EQ(spears.size(), 5u);
    EXPECT_NEAR(spears[0]->transform().position().y, 1, 1e-4f);
    EXPECT_NEAR(spears[4]->transform().position().y, 0, 1e-4f);
    EXPECT_EQ(level.scene().FindObjectsOfType<GiveDamageToPlayer>().size(), 5u) << "no spears left over";
}

int Shakes(test::LevelObjectsScene& level) {
    return static_cast<int>(level.scene().FindObjectsOfType<CameraPlay_Shake>().size());
}

// The shipped boulder tips over and shakes the screen on landing, once: a second drop
// neither shakes nor pushes.
TEST(SmartFallingStone, TipsAndShakesOnceOnLanding) {
    test::LevelObjectsScene level;
    level.PlacePlayer({-10, 0});
    GameObject* stone = level.Spawn("FallingStone", {0, 4});
    auto* body = stone->GetComponent<Rigidbody2D>();
    int shakes = 0;
    float spin = 0;
    for (int f = 0; f < 90; ++f) {
        level.Step();
        shakes = std::max(shakes, Shakes(level));
        spin = std::max(spin, std::fabs(body->angularVelocity));
    }
    EXPECT_EQ(shakes, 1);
    EXPECT_GT(spin, 1) << "degrees per second";
    EXPECT_EQ(stone->GetComponent<SmartFallingStone>(), nullptr) << "removed after its work";

    level.Run(1);
    stone->transform().SetPosition({0, 4});
    body->velocity = {};
    int later = 0;
    for (int f = 0; f < 90; ++f) {
        level.Step();
        later = std::max(later, Shakes(level));
    }
    EXPECT_EQ(later, 0);
}

// The shipped hanging stone falls onto the hero walking under it and hangs where it was,
// still, after a continue, until the hero passes under it again.
TEST(FallingObj, FallsForTheHeroAndHangsAgainAfterARespawn) {
    test::LevelObjectsScene level;
    level.PlacePlayer({-10, 0});
    GameObject* stone = level.Spawn("Stalactite", {3, 4});
    auto* body = stone->GetComponent<Rigidbody2D>();
    level.Step(30);
    EXPECT_NEAR(stone->transform().position().y, 4, 1e-4f) << "hangs until the hero comes";
    level.PlacePlayer({3, 0});
    level.Run(1.5f);
    EXPECT_LT(stone->transform().position().y, 2) << "fell onto the hero";
    level.PlacePlayer({-10, 0});
    level.Step();

    IListener::Broadcast(level.scene(), IListener::Event::IOnRespawn);
    level.Run(1);
    EXPECT_NEAR(stone->transform().position().x, 3, 1e-3f);
    EXPECT_NEAR(stone->transform().position().y, 4, 1e-3f);
    EXPECT_NEAR(stone->transform().rotation(), 0, 1e-3f);
    EXPECT_EQ(body->bodyType, RigidbodyType2D::Kinematic);
    level.PlacePlayer({3, 0});
    level.Run(1.5f);
    EXPECT_LT(stone->transform().position().y, 2) << "falls again";
}

// Kill zones end the run, except for a hero in god mode that passes through obstacles;
// killAnything, which removes whatever else touches it, treats the hero the same way.
TEST(KillPlayerOnTouch, GodModeWithThroughPassesKillZones) {
    struct Case {
        bool god;
        Player::GodObstacles obstacles;
        bool killAnything;
        bool killed;
    };
    using G = Player::GodObstacles;
    for (const Case c : {Case{false, G::Through, false, true}, Case{true, G::Through, false, false},
                         Case{true, G::GetKill, false, true}, Case{false, G::Through, true, true},
                         Case{true, G::Through, true, false}}) {
        SCOPED_TRACE(testing::Message() << "god " << c.god << " obstacles " << static_cast<int>(c.obstacles)
                                        << " killAnything " << c.killAnything);
        test::LevelObjectsScene level;
        level.PlacePlayer({-3, 0});
        level.player()->godObstacles = c.obstacles;
        if (c.god) level.player()->InitGodmode();
        level.Spawn("Lava", {0, -0.2f}, {{"killAnything", c.killAnything}});
        level.player()->MoveRight();
        level.Run(1.5f);
        EXPECT_EQ(GameOverCalled(level), c.killed);
        EXPECT_TRUE(level.player()->gameObject().activeSelf()) << "the hero is never switched off";
        if (!c.killed) EXPECT_GT(level.player()->transform().position().x, 0.5f) << "walked over the lava";
    }
}

}  // namespace
}  // namespace ms
