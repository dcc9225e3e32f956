#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bosses/BOSS_CHICKEN.h"
#include "bosses/BOSS_HOGRIDER.h"
#include "core/GameManager.h"
#include "core/IListener.h"
#include "enemies/EnemyScene.h"
#include "enemies/HealthBarEnemyNew.h"
#include "mechanics/Controller2D.h"
#include "platform/animation/Animator.h"
#include "platform/app/Trace.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "player/Player.h"

namespace ms {
namespace {

using test::EnemyScene;
using test::Template;

constexpr float kFrame = 1.f / 60;

// One state of a boss and the time it began, from the start of the recording.
struct Change {
    std::string state;
    float at;
};

// Steps `seconds`, noting each change of the boss's state.
std::vector<Change> Record(EnemyScene& level, const BossManager& boss, float seconds) {
    std::vector<Change> out;
    const float t0 = Time::time();
    for (int f = 0; f < static_cast<int>(std::lround(seconds * 60)); ++f) {
        const std::string s = boss.BossState();
        if (out.empty() || out.back().state != s) out.push_back({s, Time::time() - t0});
        level.Step();
    }
    return out;
}

void ExpectChanges(const std::vector<Change>& seen, const std::vector<Change>& expected, float slack) {
    ASSERT_GE(seen.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seen[i].state, expected[i].state) << i;
        EXPECT_NEAR(seen[i].at, expected[i].at, slack) << seen[i].state;
    }
}

GameObject* Marker(EnemyScene& level, BossManager& boss, const char* name) {
    return level.scene().CreateGameObject(name, &boss.transform());
}

// A chicken standing at `feet` with a 2 x 2 body, a shield and a stun mark; it leaps every
// `delay` s at a jumpForce of 40.
BOSS_CHICKEN* AddChicken(EnemyScene& level, Vec2 feet, float delay) {
    GameObject* o = level.scene().CreateGameObject("Chicken");
    o->SetLayer(Layers::NameToLayer("Enemies"));
    o->transform().SetPosition(feet);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = {2, 2};
    box->offset = {0, 1};
    o->AddComponent<Animator>();
    auto* boss = o->AddComponent<BOSS_CHICKEN>();
    boss->minDelay = boss->maxDelay = delay;
    boss->jumpForce = 40;
    boss->warningFX = Template("prefabs/bosses/ChickenWarning.json");
    boss->shieldFX = Marker(level, *boss, "Shield");
    boss->stunningFX = Marker(level, *boss, "Stars");
    return boss;
}

// A hog rider at `feet` facing right in an arena walled at x = -8 and x = 8.
BOSS_HOGRIDER* AddHogRider(EnemyScene& level, Vec2 feet) {
    level.Ground({-8.5f, 2}, {1, 4});
    level.Ground({8.5f, 2}, {1, 4});
    GameObject* o = level.scene().CreateGameObject("HogRider");
    o->SetLayer(Layers::NameToLayer("Enemies"));
    o->transform().SetPosition(feet);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = {2, 1.6f};
    box->offset = {0, 0.8f};
    o->AddComponent<Controller2D>()->collisionMask = Layers::GetMask({"Ground", "Platform"});
    o->AddComponent<Animator>();
    auto* boss = o->AddComponent<BOSS_HOGRIDER>();
    boss->minDelay = boss->maxDelay = 2;
    boss->stunningFX = Marker(level, *boss, "Stars");
    return boss;
}

// The chicken's cycle: walking until the delay is up, the crouch (1 s), the rise to 8 units
// above the camera's centre, 3 s hidden, the warning over the hero, the drop on the spot the
// warning marked (though the hero has moved on), the stun and the 1 s recovery. The shield
// shows from the crouch to the landing, the stun mark while stunned; the warning mark lives
// warningTime.
TEST(BOSS_CHICKEN, LeapsWarnsDropsAndLiesStunned) {
    EnemyScene level;
    level.PlacePlayer({3, 0});
    BOSS_CHICKEN* boss = AddChicken(level, {0, 0}, 2);
    boss->movingSpeed = 0;
    GameObject* shield = boss->shieldFX.Get();
    GameObject* stars = boss->stunningFX.Get();
    level.Step();
    EXPECT_EQ(boss->BossState(), "idle");
    EXPECT_FALSE(shield->activeSelf());
    EXPECT_FALSE(stars->activeSelf());
    boss->Play();

    std::vector<Change> seen = Record(level, *boss, 2.5f);  // into the crouch
    EXPECT_TRUE(shield->activeSelf());
    std::vector<Change> rest = Record(level, *boss, 3.8f);  // rise, hidden, the warning's start
    ASSERT_EQ(boss->BossState(), "warning");
    EXPECT_GE(boss->transform().position().y, 8) << "off the top of the screen";
    const Vec2 mark = boss->warningPoint();
    EXPECT_FLOAT_EQ(mark.x, 3) << "over the hero";
    EXPECT_NEAR(mark.y, 5.625f - 2, 1e-4f) << "2 below the top of the screen";
    EXPECT_EQ(level.Count("ChickenWarning"), 1);
    level.PlacePlayer({-4, 0});  // the hero runs off before the drop
    std::vector<Change> after = Record(level, *boss, 6.5f);
    // Each recording begins with the state it found: a state already seen is not a change.
    auto append = [&seen](const std::vector<Change>& more, float offset) {
        for (const Change& c : more)
            if (seen.back().state != c.state) seen.push_back({c.state, c.at + offset});
    };
    append(rest, 2.5f);
    append(after, 6.3f);

    // Rising 8 units at 40 a second; falling from there at 40 a second.
    const float hidden = 3 + 8.f / 40;
    const float drop = hidden + 3 + 1.5f;
    const float land = drop + 8.f / 40;
    ExpectChanges(seen,
                  {{"walking", 0},
                   {"crouching", 2},
                   {"rising", 3},
                   {"hidden", hidden},
                   {"warning", hidden + 3},
                   {"dropping", drop},
                   {"stunned", land},
                   {"recovering", land + 3},
                   {"walking", land + 4}},
                  3 * kFrame);
    EXPECT_EQ(level.Count("ChickenWarning"), 0) << "the mark is gone after warningTime";
    EXPECT_FLOAT_EQ(boss->transform().position().x, 3) << "where the warning was, not where the hero is";
    EXPECT_NEAR(boss->transform().position().y, 0, 1e-3f) << "on the floor";
    EXPECT_FALSE(shield->activeSelf());
    EXPECT_FALSE(stars->activeSelf());
}

// The shield and the stun mark by the cycle's phase, and hits: shrugged off from the crouch
// to the end of the recovery, taken while walking.
TEST(BOSS_CHICKEN, CannotBeHurtFromTheCrouchToTheRecovery) {
    EnemyScene level;
    level.PlacePlayer({3, 0});
    BOSS_CHICKEN* boss = AddChicken(level, {0, 0}, 1);
    boss->movingSpeed = 0;
    boss->health = 100;
    level.Step();
    boss->TakeDamage(10, {}, nullptr, {});
    EXPECT_EQ(boss->currentHealth, 100) << "before Play";
    boss->Play();
    struct Row {
        const char* state;
        bool hurt, shield, stars;
    };
    int expected = 100;
    for (const Row& r : {Row{"walking", true, false, false}, Row{"crouching", false, true, false},
                         Row{"rising", false, true, false}, Row{"hidden", false, true, false},
                         Row{"warning", false, true, false}, Row{"dropping", false, true, false},
                         Row{"stunned", false, false, true}, Row{"recovering", false, false, false},
                         Row{"walking", true, false, false}}) {
        SCOPED_TRACE(r.state);
        ASSERT_TRUE(level.RunUntil([&] { return boss->BossState() == r.state; }, 10));
        level.Step();
        boss->TakeDamage(5, {}, nullptr, {});
        if (r.hurt) expected -= 5;
        EXPECT_EQ(boss->currentHealth, expected);
        EXPECT_EQ(boss->shieldFX->activeSelf(), r.shield);
        EXPECT_EQ(boss->stunningFX->activeSelf(), r.stars);
    }
}

// It walks its stretch and turns at each end; dropped outside the stretch and facing away
// from it, it turns at once.
TEST(BOSS_CHICKEN, WalksItsStretchAndTurnsAtTheEnds) {
    EnemyScene level;
    level.PlacePlayer({10, 0});
    BOSS_CHICKEN* boss = AddChicken(level, {0, 0}, 100);
    boss->movingSpeed = 4;
    boss->localLeftPosX = -3;
    boss->localRightPosX = 2;
    level.Step();
    EXPECT_EQ(boss->leftPos, (Vec2{-3, 0}));
    EXPECT_EQ(boss->rightPos, (Vec2{2, 0}));
    boss->Play();
    float low = 0, high = 0;
    int turns = 0;
    bool right = boss->isFacingRight();
    for (int f = 0; f < 6 * 60; ++f) {
        level.Step();
        low = std::min(low, boss->transform().position().x);
        high = std::max(high, boss->transform().position().x);
        if (boss->isFacingRight() != right) {
            ++turns;
            right = boss->isFacingRight();
            EXPECT_EQ(boss->_direction.x, right ? 1 : -1);
        }
    }
    EXPECT_NEAR(low, -3, 4.f / 60 + 1e-3f);
    EXPECT_NEAR(high, 2, 4.f / 60 + 1e-3f);
    EXPECT_GE(turns, 4) << "5 units each way at 4 a second for 6 s";

    ASSERT_TRUE(level.RunUntil([&] { return boss->isFacingRight(); }, 2));
    boss->transform().SetPosition({6, 0});
    level.Step();
    EXPECT_FALSE(boss->isFacingRight()) << "turned back to its stretch at once";
    level.Run(0.5f);
    EXPECT_FALSE(boss->isFacingRight()) << "and walks back into it";
    EXPECT_NEAR(boss->transform().position().x, 6 - 4 * 0.5f, 0.1f);
}

// While the hero's skill A runs at the end of the warning, the chicken stays up until it
// ends and then waits warningTime once more before it drops.
TEST(BOSS_CHICKEN, SkillAAtTheWarningHoldsTheDrop) {
    EnemyScene level;
    level.PlacePlayer({3, 0});
    BOSS_CHICKEN* boss = AddChicken(level, {0, 0}, 1);
    boss->movingSpeed = 0;
    level.Step();
    boss->Play();
    ASSERT_TRUE(level.RunUntil([&] { return boss->BossState() == "warning"; }, 10));
    level.player()->isSkillAWorking = true;
    level.Run(3);
    EXPECT_EQ(boss->BossState(), "warning") << "held while skill A runs";
    level.player()->isSkillAWorking = false;
    const float ended = Time::time();
    ASSERT_TRUE(level.RunUntil([&] { return boss->BossState() == "dropping"; }, 5));
    EXPECT_NEAR(Time::time() - ended, 1.5f, 3 * kFrame) << "warningTime after skill A";
}

// During the hero's skill A both bosses stand frozen with their animation stopped.
TEST(OtherBosses, SkillAFreezesThem) {
    EnemyScene level;
    level.PlacePlayer({-4, 0});
    BOSS_CHICKEN* chicken = AddChicken(level, {20, 0}, 100);
    BOSS_HOGRIDER* hog = AddHogRider(level, {0, 0});
    hog->runningSpeed = 2;
    level.Step();
    chicken->Play();
    hog->Play();
    ASSERT_TRUE(level.RunUntil([&] { return hog->BossState() == "charging"; }, 2));
    level.Run(0.3f);
    level.player()->isSkillAWorking = true;
    level.Step();
    const Vec2 hogAt = hog->transform().position(), chickenAt = chicken->transform().position();
    level.Run(1);
    EXPECT_EQ(hog->transform().position(), hogAt);
    EXPECT_EQ(chicken->transform().position(), chickenAt);
    EXPECT_FALSE(hog->GetComponent<Animator>()->enabled());
    EXPECT_FALSE(chicken->GetComponent<Animator>()->enabled());
    level.player()->isSkillAWorking = false;
    level.Run(0.2f);
    EXPECT_NE(hog->transform().position(), hogAt);
    EXPECT_NE(chicken->transform().position(), chickenAt);
    EXPECT_TRUE(hog->GetComponent<Animator>()->enabled());
}

// The hog rider's cycle: the first charge 0.5-1 s after Play, towards the hero, at
// runningSpeed until the wall; stunned there stunningTime, still pressing on it; then it
// turns to the hero, stops and waits minDelay..maxDelay before charging again.
TEST(BOSS_HOGRIDER, ChargesHitsTheWallIsStunnedAndTurns) {
    EnemyScene level;
    level.PlacePlayer({-4, 0});
    BOSS_HOGRIDER* boss = AddHogRider(level, {0, 0});
    GameObject* stars = boss->stunningFX.Get();
    level.Step();
    EXPECT_TRUE(boss->isFacingRight());
    boss->Play();
    const float played = Time::time();
    ASSERT_TRUE(level.RunUntil([&] { return boss->BossState() == "charging"; }, 2));
    const float first = Time::time() - played;
    EXPECT_GE(first, 0.5f);
    EXPECT_LE(first, 1 + 3 * kFrame);
    EXPECT_FALSE(boss->isFacingRight()) << "turned to the hero on its left";
    EXPECT_TRUE(boss->isRunning);
    level.Run(0.8f);
    EXPECT_NEAR(boss->velocity.x, -3, 0.05f) << "runningSpeed";

    ASSERT_TRUE(level.RunUntil([&] { return boss->BossState() == "stunned"; }, 5));
    const float hit = Time::time();
    const float wallX = boss->transform().position().x;
    EXPECT_NEAR(wallX, -8 + 1, 0.05f) << "its body against the left wall";
    EXPECT_TRUE(stars->activeSelf());
    level.Run(2);
    EXPECT_TRUE(boss->moving) << "pressing against the wall";
    EXPECT_NEAR(boss->transform().position().x, wallX, 1e-3f);

    level.PlacePlayer({5, 0});
    ASSERT_TRUE(level.RunUntil([&] { return boss->BossState() == "waiting"; }, 2));
    EXPECT_NEAR(Time::time() - hit, 3, 2 * kFrame) << "stunningTime";
    EXPECT_FALSE(stars->activeSelf());
    EXPECT_TRUE(boss->isFacingRight()) << "turned to the hero";
    EXPECT_FALSE(boss->moving);
    const float waited = Time::time();
    ASSERT_TRUE(level.RunUntil([&] { return boss->BossState() == "charging"; }, 4));
    EXPECT_NEAR(Time::time() - waited, 2, 3 * kFrame) << "minDelay..maxDelay";
    ASSERT_TRUE(level.RunUntil([&] { return boss->BossState() == "stunned"; }, 8));
    EXPECT_NEAR(boss->transform().position().x, 8 - 1, 0.05f) << "the right wall";
}

// Damage and death, the same for both: nothing before Play; each hit drains the floating
// bar; the kill ends in seven explosions 0.5 s apart with the white flash and finishes the
// level 4.5 s later with three stars. The trace shows the fight's health and state while
// it runs.
TEST(OtherBosses, DeathFinishesTheLevel) {
    struct Case {
        const char* name;
        std::function<ArenaBoss*(EnemyScene&)> make;
        const char* firstState;
    };
    for (const Case& c : {Case{"chicken",
                               [](EnemyScene& l) {
                                   BOSS_CHICKEN* b = AddChicken(l, {0, 0}, 100);
                                   b->health = 300;
                                   return static_cast<ArenaBoss*>(b);
                               },
                               "walking"},
                          Case{"hog rider",
                               [](EnemyScene& l) {
                                   BOSS_HOGRIDER* b = AddHogRider(l, {0, 0});
                                   b->health = 300;
                                   return static_cast<ArenaBoss*>(b);
                               },
                               "waiting"}}) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EnemyScene level;
        level.PlacePlayer({-5, 0});
        ArenaBoss* boss = c.make(level);
        level.Step();
        boss->TakeDamage(50, {}, nullptr, {});
        EXPECT_EQ(boss->BossHealth(), 300) << "before Play";
        EXPECT_FALSE(Trace::BuildFrame().contains("boss"));
        HealthBarEnemyNew* bar = boss->healthBar.Get();
        ASSERT_NE(bar, nullptr) << "the \"HealthBar\" over it";
        EXPECT_EQ(bar->target.Get(), &boss->gameObject());
        boss->Play();
        level.Step();
        boss->TakeDamage(100, {}, nullptr, {});
        EXPECT_EQ(boss->BossHealth(), 200);
        EXPECT_EQ(Trace::BuildFrame()["boss"],
                  (nlohmann::json{{"health", 200}, {"maxHealth", 300}, {"state", c.firstState}}));

        boss->TakeDamage(200, {}, nullptr, {});
        const float died = Time::time();
        EXPECT_TRUE(boss->isDead);
        EXPECT_FALSE(boss->GetComponent<BoxCollider2D>()->enabled());
        EXPECT_FALSE(Trace::BuildFrame().contains("boss"));
        boss->TakeDamage(10, {}, nullptr, {});
        EXPECT_EQ(boss->BossHealth(), 0) << "no hits once dead";
        level.Run(3.1f);
        EXPECT_EQ(boss->explosions(), 5) << "1 s, then one every 0.5 s";
        EXPECT_TRUE(level.RunUntil([&] { return level.game().State == GameManager::GameState::Finish; }, 3));
        EXPECT_NEAR(Time::time() - died, 1 + 7 * 0.5f, 3 * kFrame);
        EXPECT_EQ(boss->explosions(), 7);
        EXPECT_EQ(level.game().MissionStarCollected, 3);
        EXPECT_FALSE(boss->gameObject().activeSelf());
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

// The game events: pausing, the continue's respawn and the rest leave the cycle running;
// the game over stops it for good.
TEST(OtherBosses, OnlyTheGameOverStopsTheCycle) {
    for (IListener::Event e :
         {IListener::Event::IPause, IListener::Event::IUnPause, IListener::Event::IOnRespawn,
          IListener::Event::IPlay, IListener::Event::IGameOver}) {
        SCOPED_TRACE(static_cast<int>(e));
        const bool stops = e == IListener::Event::IGameOver;
        EnemyScene level;
        level.PlacePlayer({-4, 0});
        BOSS_CHICKEN* chicken = AddChicken(level, {20, 0}, 1);
        chicken->localLeftPosX = chicken->localRightPosX = 0;
        BOSS_HOGRIDER* hog = AddHogRider(level, {0, 0});
        level.Step();
        chicken->Play();
        hog->Play();
        level.Step();
        IListener::Broadcast(level.scene(), e);
        level.Run(2);
        EXPECT_EQ(chicken->BossState() == "walking", stops) << "the leap comes unless stopped";
        EXPECT_EQ(hog->BossState() == "waiting", stops) << "the charge comes unless stopped";
    }
}

// The shipped prefabs with their art: they load without a fault, run their whole cycle
// against a hero who cannot die here with their animation following (every parameter the
// code sets exists with its kind), and a hit stuns neither.
TEST(OtherBosses, TheShippedBossesRunTheirCycle) {
    struct Case {
        const char* prefab;
        struct Step {
            const char* state;  // the boss's
            const char* clip;   // the animator's, `after` seconds into it
            float after;
        };
        std::vector<Step> steps;
    };
    for (const Case& c : {Case{"prefabs/bosses/BossChicken.json",
                               {{"walking", "walk", 0.3f},
                                {"crouching", "prepare", 0.3f},
                                {"hidden", "jump_up", 0.3f},
                                {"dropping", "drop", 0.1f},
                                {"stunned", "land", 0.1f},
                                {"stunned", "stunned", 1},
                                {"walking", "walk", 0.3f}}},
                          Case{"prefabs/bosses/BossHogRider.json",
                               {{"waiting", "idle", 0.3f},
                                {"charging", "charge", 0.6f},
                                {"stunned", "hit_wall", 0.1f},
                                {"stunned", "stunned", 1},
                                {"waiting", "idle", 0.5f}}}}) {
        SCOPED_TRACE(c.prefab);
        LogCapture log;
        EnemyScene level;
        level.Ground({-12.5f, 2}, {1, 4});
        level.Ground({12.5f, 2}, {1, 4});
        level.PlacePlayer({-6, 0});
        Player* hero = level.player();
        hero->maxHealth = 1000;
        hero->GiveHealth(1000, nullptr);
        GameObject* o = Instantiate(level.scene(), Template(c.prefab), {2, 0});
        ASSERT_NE(o, nullptr);
        auto* boss = o->GetComponent<ArenaBoss>();
        ASSERT_NE(boss, nullptr);
        level.Step();
        boss->Play();
        Animator* anim = o->GetComponent<Animator>();
        for (const Case::Step& step : c.steps) {
            SCOPED_TRACE(step.clip);
            ASSERT_TRUE(level.RunUntil([&] { return boss->BossState() == step.state; }, 12));
            level.Run(step.after);
            EXPECT_TRUE(anim->IsInState(step.clip)) << anim->CurrentStateName();
        }
        const int before = boss->BossHealth();
        ASSERT_TRUE(level.RunUntil(
            [&] { return boss->BossState() == "walking" || boss->BossState() == "waiting"; }, 12));
        boss->TakeDamage(40, {}, nullptr, {});
        EXPECT_EQ(boss->BossHealth(), before - 40);
        level.Run(0.1f);
        EXPECT_TRUE(anim->IsInState("hurt")) << anim->CurrentStateName();
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_EQ(log.CountContaining(o->name()), 0) << "no warning about the boss";
    }
}

}  // namespace
}  // namespace ms
