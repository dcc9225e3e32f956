#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "enemies/BirdAI.h"
#include "enemies/BirdDetectPlayerHelper.h"
#include "enemies/CheckTargetHelper.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyHitAndHide.h"
#include "enemies/EnemyJumping.h"
#include "enemies/EnemyScene.h"
#include "enemies/EnemySniper.h"
#include "enemies/Grenade.h"
#include "enemies/ILivingEnemy.h"
#include "enemies/MonsterSnail.h"
#include "level/Block.h"
#include "mechanics/Controller2D.h"
#include "mechanics/SimpleProjectile.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/data/Prefab.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"
#include "support/TestEngine.h"

namespace ms {
namespace {

using test::EnemyScene;
using test::Template;

constexpr const char* kFrame = "art/effects/hit_spark_0.svg";
constexpr const char* kBullet = "prefabs/enemies/EnemyBullet.json";

// Every parameter the simple enemies set, and one short clip per action whose event is the
// one the shipped clips call.
std::shared_ptr<const AnimatorController> SimpleClips() {
    using nlohmann::json;
    json parameters = json::array();
    parameters.push_back({{"name", "speed"}, {"type", "float"}});
    for (const char* b : {"hit", "isGrounded", "showUp", "detectedPlayer"})
        parameters.push_back({{"name", b}, {"type", "bool"}});
    for (const char* t : {"shoot", "die", "shake", "jump", "throw"})
        parameters.push_back({{"name", t}, {"type", "trigger"}});
    json states = json::array();
    json anyState = json::array();
    states.push_back({{"name", "idle"}, {"clip", {{"frames", {kFrame}}, {"fps", 12}, {"loop", true}}}});
    const auto action = [&](const char* trigger, const char* event) {
        json clip = {{"frames", {kFrame, kFrame}}, {"fps", 12}};
        if (event) clip["events"] = {{{"time", 0}, {"function", event}}};
        states.push_back(
            {{"name", trigger}, {"clip", clip}, {"transitions", {{{"to", "idle"}, {"exitTime", 1}}}}});
        anyState.push_back({{"to", trigger}, {"conditions", {{{"param", trigger}}}}});
    };
    action("shoot", "AnimShoot");
    action("jump", "AnimJump");
    action("throw", "AnimThrow");
    action("shake", nullptr);
    action("die", nullptr);
    const json j = {
        {"parameters", parameters}, {"anyState", anyState}, {"states", states}, {"defaultState", "idle"}};
    return AnimatorController::FromJson(j, "test/simple_enemies.controller.json");
}

template <class T>
T* AddSimple(EnemyScene& level, Vec2 feet, const char* name = "Simple") {
    GameObject* o = level.AddEnemyBody(feet, name);
    o->GetComponent<Animator>()->UseController(SimpleClips());
    return o->AddComponent<T>();
}

float X(const Component& c) {
    return c.transform().position().x;
}

// Steps until a bullet of the test template is in flight; a bullet lives only until it
// meets the hero, so it is looked for frame by frame.
bool ShotWithin(EnemyScene& level, float seconds) {
    return level.RunUntil([&] { return level.Count("EnemyBullet") > 0; }, seconds);
}

bool CollidersOn(const GameObject& o) {
    for (const BoxCollider2D* b : o.GetComponents<BoxCollider2D>())
        if (!b->enabled()) return false;
    return true;
}

// How each health type counts hits: one hit kills by default, several hits or health run
// out, an immortal never dies, and a crate (Block) or a grenade kills whatever is left.
TEST(EnemyAI, HitsKillByHealthTypeBlockAndGrenade) {
    enum class By { Hit, Block, Grenade };
    struct Case {
        const char* name;
        EnemyAI::HealthType type;
        int maxHits;
        float health;
        By by;
        int hitsAlive;  // hits it survives (then the next one kills); -1: never dies
    };
    for (const Case& c : {
             Case{"one hit to kill", EnemyAI::HealthType::HitToKill, 1, 100, By::Hit, 0},
             Case{"three hits to kill", EnemyAI::HealthType::HitToKill, 3, 100, By::Hit, 2},
             Case{"health 100, 40 a hit", EnemyAI::HealthType::HealthAmount, 1, 100, By::Hit, 2},
             Case{"immortal", EnemyAI::HealthType::Immortal, 1, 100, By::Hit, -1},
             Case{"a crate kills at once", EnemyAI::HealthType::HitToKill, 5, 100, By::Block, 0},
             Case{"a grenade kills at once", EnemyAI::HealthType::HealthAmount, 1, 1000, By::Grenade, 0},
         }) {
        SCOPED_TRACE(c.name);
        EnemyScene level;
        auto* e = AddSimple<EnemyAI>(level, {10, 0});
        e->healthType = c.type;
        e->maxHitToKill = c.maxHits;
        e->health = c.health;
        GameObject* from = level.scene().CreateGameObject("Instigator");
        from->transform().SetPosition({8, 0.5f});
        if (c.by == By::Block) from->AddComponent<Block>();
        if (c.by == By::Grenade) from->AddComponent<Grenade>();
        level.Step();
        const int hits = c.hitsAlive < 0 ? 4 : c.hitsAlive + 1;
        for (int i = 0; i < hits; ++i) {
            e->TakeDamage(40, {2, 3}, from, {});
            const bool lastHit = c.hitsAlive >= 0 && i == c.hitsAlive;
            EXPECT_EQ(e->isDead, lastHit) << "hit " << i + 1;
            if (!lastHit) {
                EXPECT_EQ(e->isPlaying, c.hitsAlive < 0) << "a hit stuns; the immortal takes none";
                level.Run(0.4f);
                EXPECT_TRUE(e->isPlaying) << "for 0.35 s";
            }
        }
        EXPECT_EQ(CollidersOn(e->gameObject()), c.hitsAlive < 0) << "a body is not hit again";
        level.Step();
        EXPECT_EQ(level.Count("Simple"), 1) << "a NORMAL body stays";
    }
}

// A turn that comes due while the shooter is firing waits for the shot's 1 s to end; then
// the shooter turns within one more wait.
TEST(EnemyAI, TurnAskedDuringAShotComesAfterTheShot) {
    EnemyScene level;
    level.PlacePlayer({7, 0});  // on its left, within the 5 units of its look-ahead
    auto* e = AddSimple<EnemyAI>(level, {10, 0});
    e->isUseProjectile = true;
    e->projectile = Template(kBullet);
    e->detectLayer = Layers::GetMask({"Player"});
    e->fireRate = 0.3f;
    e->waitingBeforeChangeDirection = 0.6f;
    e->patrolLimitLeft = 0;  // the turn is due at once
    level.Step();
    EXPECT_FALSE(e->allowMoving) << "waiting to turn";
    level.player()->GodMode = true;
    ASSERT_TRUE(level.RunUntil([&] { return e->isAttacking; }, 0.5f));
    EXPECT_TRUE(ShotWithin(level, 0.1f)) << "the clip's event fired the bullet";
    level.PlacePlayer({20, 0});  // out of its sight, so no second shot
    float shotFor = 1 / 60.f;
    ASSERT_TRUE(level.RunUntil(
        [&] {
            shotFor += 1 / 60.f;
            return !e->isAttacking;
        },
        1.5f));
    EXPECT_NEAR(shotFor, EnemyAI::kShotTime, 2 / 60.f);
    EXPECT_EQ(e->_direction.x, -1) << "not turned during the shot";
    EXPECT_TRUE(level.RunUntil([&] { return e->_direction.x > 0; }, 0.65f));
    EXPECT_LT(e->transform().localScale().x, 0) << "mirrored by its scale";
    EXPECT_TRUE(e->allowMoving);
}

// The patrol turns at its limits, at a wall and at a ledge, each after its wait, and walks
// back the other way.
TEST(EnemyAI, PatrolTurnsAtLimitsWallsAndLedges) {
    struct Case {
        const char* name;
        float limitLeft;
        bool wall;      // a wall with its face at x = 8.75
        bool platform;  // on a 4 unit platform from x = 8 to 12, top at y = 3
        float turnMin, turnMax;
    };
    for (const Case& c :
         {Case{"left limit", 2, false, false, 7.9f, 8.0f}, Case{"wall", 10, true, false, 9.1f, 9.2f},
          Case{"ledge", 10, false, true, 7.9f, 8.6f}}) {
        SCOPED_TRACE(c.name);
        EnemyScene level;
        level.PlacePlayer({-20, 0});
        if (c.wall) level.Ground({8.5f, 1}, {0.5f, 2});
        if (c.platform) level.Ground({10, 2.5f}, {4, 1});
        auto* e = AddSimple<EnemyAI>(level, {10, c.platform ? 3.f : 0.f});
        e->patrolLimitLeft = c.limitLeft;
        e->patrolLimitRight = 1;
        level.Step();
        ASSERT_TRUE(level.RunUntil([&] { return !e->allowMoving; }, 3));
        const float stoppedAt = X(*e);
        EXPECT_GE(stoppedAt, c.turnMin);
        EXPECT_LE(stoppedAt, c.turnMax);
        level.Run(e->waitingBeforeChangeDirection - 0.05f);
        EXPECT_EQ(e->_direction.x, -1) << "waits before it turns";
        EXPECT_NEAR(X(*e), stoppedAt, 1e-3f) << "standing";
        level.Run(0.1f);
        EXPECT_EQ(e->_direction.x, 1);
        level.Run(0.5f);
        EXPECT_GT(X(*e), stoppedAt + 0.5f) << "walks back";
        // The right limit is start + 1: the next turn.
        ASSERT_TRUE(level.RunUntil([&] { return !e->allowMoving; }, 3));
        EXPECT_NEAR(X(*e), 11, 0.1f);
    }
}

// The snail with two hits: the first sends it into its shell, from which it comes out whole
// after timeBackToAlive (shaking for the last second); a hit inside the shell kills it.
TEST(MonsterSnail, ShellRecoversFullyAndAHitInsideKills) {
    EnemyScene level;
    level.PlacePlayer({-20, 0});
    auto* snail = AddSimple<MonsterSnail>(level, {10, 0});
    snail->maxHitToKill = 2;
    snail->healthType = EnemyAI::HealthType::HealthAmount;  // a snail always counts hits
    snail->dieBehavior = DIEBEHAVIOR::FALLOUT;
    level.Step();
    Animator* a = snail->GetComponent<Animator>();
    EXPECT_EQ(snail->healthType, EnemyAI::HealthType::HitToKill);

    snail->TakeDamage(1, {}, nullptr, {});
    EXPECT_FALSE(snail->isDead);
    EXPECT_TRUE(snail->isSocking);
    EXPECT_TRUE(a->GetBool("hit")) << "in its shell";
    const float at = X(*snail);
    level.Run(snail->timeBackToAlive - 0.1f);
    EXPECT_TRUE(snail->isSocking);
    EXPECT_NEAR(X(*snail), at, 1e-4f) << "the shell stands";
    level.Run(0.2f);
    EXPECT_FALSE(snail->isSocking);
    EXPECT_FALSE(a->GetBool("hit"));
    EXPECT_EQ(snail->currentHitLeft, 2) << "a full recovery";
    level.Run(0.5f);
    EXPECT_LT(X(*snail), at - 0.5f) << "walks again";

    snail->TakeDamage(1, {}, nullptr, {});
    ASSERT_TRUE(snail->isSocking);
    level.Run(1);
    snail->TakeDamage(1, {}, nullptr, {});
    EXPECT_TRUE(snail->isDead);
    EXPECT_FALSE(CollidersOn(snail->gameObject()));
    const float y = snail->transform().position().y;
    level.Run(0.5f);
    EXPECT_LT(snail->transform().position().y, y - 0.1f) << "drops out through the floor";
    level.Run(0.6f);
    EXPECT_EQ(level.Count("Simple"), 0) << "gone a second after its death";
}

// The sniper lies low until it sees the hero: hits do nothing. Seeing the hero, it shoots
// after delayFirstShoot, and one hit then kills it.
TEST(EnemySniper, HurtOnlyAfterItSawTheHeroAndThenShoots) {
    EnemyScene level;
    GameObject* o = level.AddEnemyBody({4, 0}, "Sniper");
    o->GetComponent<Animator>()->UseController(SimpleClips());
    auto* sniper = o->AddComponent<EnemySniper>();
    level.GiveEyes(*sniper);
    sniper->projectile = Template(kBullet);
    level.player()->GodMode = true;  // the sniper's shots kill
    level.Step(2);                   // facing right, the hero at the origin is behind it
    sniper->TakeDamage(100, {}, nullptr, {});
    EXPECT_FALSE(sniper->isDead) << "not before it saw the hero";
    EXPECT_FALSE(sniper->detectedPlayer);

    o->transform().SetLocalScale({-1, 1});
    level.Step();
    EXPECT_TRUE(sniper->detectedPlayer);
    EXPECT_FALSE(ShotWithin(level, sniper->delayFirstShoot - 0.05f)) << "aims first";
    EXPECT_TRUE(ShotWithin(level, 0.1f));
    sniper->TakeDamage(1, {}, nullptr, {});
    EXPECT_TRUE(sniper->isDead);
    EXPECT_FALSE(CollidersOn(*o));
    level.Step(30);
    EXPECT_FALSE(ShotWithin(level, 2)) << "no shot after its death";
}

// A bird that may chase flies at the hero once the hero enters its area, and faces the
// hero; one that may not stays put.
TEST(BirdAI, ChasesTheHeroOnceItEntersTheArea) {
    for (const bool chase : {true, false}) {
        SCOPED_TRACE(chase ? "chaser" : "no chase");
        EnemyScene level;
        level.PlacePlayer({-20, 0});
        auto* bird = AddSimple<BirdAI>(level, {6, 3}, "Bird");
        bird->gravity = 0;
        bird->moveSpeed = 0;
        bird->chasePlayer = chase;
        GameObject* area = level.scene().CreateGameObject("Area", &bird->transform());
        area->SetLayer(Layers::NameToLayer("Trigger"));
        auto* box = area->AddComponent<BoxCollider2D>();
        box->size = {8, 8};
        box->isTrigger = true;
        area->AddComponent<BirdDetectPlayerHelper>()->bird = bird;
        level.Run(0.5f);
        EXPECT_FALSE(bird->isChasing) << "the hero is far";
        level.PlacePlayer({4, 0});
        level.Run(0.5f);
        EXPECT_EQ(bird->isChasing, chase);
        const Vec2 at = bird->transform().position();
        level.Run(0.5f);
        const float moved = Vec2::Distance(at, bird->transform().position());
        if (chase) {
            EXPECT_NEAR(moved, bird->chaseSpeed * 0.5f, 0.1f);
            EXPECT_GT(bird->transform().localScale().x, 0) << "the hero is on its left";
        } else {
            EXPECT_LT(moved, 1e-3f);
        }
    }
}

// The hopper jumps the way it goes and, standing against a wall, jumps back.
TEST(EnemyJumping, ReversesAtAWall) {
    EnemyScene level;
    level.PlacePlayer({-20, 0});
    level.Ground({14.5f, 2}, {1, 4});  // a wall face at x = 14
    GameObject* o = level.AddEnemyBody({10, 0}, "Hopper");
    o->GetComponent<Animator>()->UseController(SimpleClips());
    auto* hopper = o->AddComponent<EnemyJumping>();
    hopper->hitBehavior = HITBEHAVIOR::NONE;
    hopper->attackType = ATTACKTYPE::NONE;
    hopper->jumpForce = {4, 6};
    level.Step();
    EXPECT_EQ(hopper->direction.x, 1);
    float furthest = 0;
    ASSERT_TRUE(level.RunUntil(
        [&] {
            furthest = std::max(furthest, X(*hopper));
            return hopper->direction.x < 0;
        },
        12));
    EXPECT_GT(furthest, 13.4f) << "it reached the wall";
    EXPECT_LT(furthest, 14);
    ASSERT_TRUE(level.RunUntil([&] { return X(*hopper) < furthest - 2; }, 3)) << "and hops away from it";
    EXPECT_FALSE(hopper->isFacingRight());
}

// The mole stays under ground (nothing to hit) until it sees the hero; then it pops up,
// throws once at the hero and ducks again.
TEST(EnemyHitAndHide, HiddenUntilItSeesTheHero) {
    EnemyScene level;
    level.PlacePlayer({-12, 0});
    GameObject* o = level.AddEnemyBody({-3, 0}, "Mole");
    o->GetComponent<Animator>()->UseController(SimpleClips());
    auto* mole = o->AddComponent<EnemyHitAndHide>();
    level.GiveEyes(*mole);
    mole->projectile = Template(kBullet);
    mole->health = 30;
    level.player()->GodMode = true;
    level.Run(1);
    EXPECT_FALSE(mole->isShowing());
    EXPECT_FALSE(CollidersOn(*o));
    mole->TakeDamage(50, {}, nullptr, {});
    EXPECT_FALSE(mole->isDead) << "a hidden mole takes no hit";

    level.PlacePlayer({0, 0});  // in front of it
    level.Step();
    EXPECT_TRUE(mole->isShowing());
    EXPECT_TRUE(CollidersOn(*o));
    EXPECT_TRUE(o->GetComponent<Animator>()->GetBool("showUp"));
    EXPECT_FALSE(ShotWithin(level, EnemyHitAndHide::kRiseTime - 0.05f)) << "up first";
    EXPECT_TRUE(ShotWithin(level, 0.2f)) << "then the throw";
    level.Run(EnemyHitAndHide::kShowTime);
    EXPECT_FALSE(mole->isShowing()) << "ducked again";

    level.Run(mole->showRandomMax + 0.2f);
    ASSERT_TRUE(mole->isShowing()) << "up again for the hero still in sight";
    mole->TakeDamage(50, {}, nullptr, {});
    EXPECT_TRUE(mole->isDead);
    level.Run(1.1f);
    EXPECT_EQ(level.Count("Mole"), 0) << "gone a second after its death";
}

// The shipped kinds as a level places them, met by the real hero on the test floor: each
// loads without a complaint, counts as a living enemy, and dies of the hero's sword in the
// swings the table gives once it can be hit (the snail's second in its shell, the sniper
// within its aim, the mole while it is up, the bird once it came down to the hero).
TEST(SimpleEnemies, ShippedKindsDieOfTheHerosSword) {
    struct Kind {
        const char* prefab;
        Vec2 at;
        int swings;
    };
    for (const Kind& k : {Kind{"Patroller", {6, 0}, 2}, Kind{"Slime", {6, 0}, 1}, Kind{"Snail", {6, 0}, 2},
                          Kind{"Bird", {6, 2}, 1}, Kind{"Hopper", {6, 0}, 1}, Kind{"SniperLeft", {6, 0}, 1},
                          Kind{"Mole", {6, 0}, 1}}) {
        SCOPED_TRACE(k.prefab);
        LogCapture log;
        EnemyScene level;
        Player* hero = level.player();
        hero->GodMode = true;  // what hurts the hero is not asked here, only that it dies
        level.PlacePlayer({-30, 0});
        auto asset = Resources::LoadPrefab(std::string("prefabs/enemies/") + k.prefab + ".json");
        ASSERT_TRUE(asset);
        GameObject* o = Instantiate(level.scene(), *asset, k.at);
        ASSERT_NE(o, nullptr);
        const Handle<GameObject> alive = o;
        const auto living = [&] {
            if (!alive.Get() || o->IsBeingDestroyed()) return false;
            bool counts = false;
            o->ForEachComponent<Component>(
                [&](const Component& c) { counts = counts || ILivingEnemy::Counts(c); });
            return counts;
        };
        level.Run(1);
        ASSERT_TRUE(living());
        const Vec2 at = o->transform().position();
        level.PlacePlayer({at.x - 0.9f, 0});
        // In reach and open to a hit: near the hero, and up (the mole), aiming (the sniper).
        const auto open = [&] {
            if (const auto* mole = o->GetComponent<EnemyHitAndHide>(); mole && !mole->isShowing())
                return false;
            if (const auto* sniper = o->GetComponent<EnemySniper>(); sniper && !sniper->detectedPlayer)
                return false;
            return Vec2::Distance(o->transform().position(),
                                  hero->transform().position() + Vec2{0.6f, 0.5f}) < 1.2f;
        };
        int swings = 0;
        for (; swings < 5 && living(); ++swings) {
            ASSERT_TRUE(level.RunUntil(open, 3)) << "swing " << swings + 1;
            hero->MeleeAttack();
            level.Run(0.5f);
        }
        EXPECT_FALSE(living());
        EXPECT_EQ(swings, k.swings);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

}  // namespace
}  // namespace ms
