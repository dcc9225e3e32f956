#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "bosses/BOSS_1.h"
#include "bosses/BOSS_TRIGGER.h"
#include "bosses/Boss1AttackOrder.h"
#include "bosses/BossHealthbar.h"
#include "bosses/Boss_SuperAttackFlame.h"
#include "bosses/ChasingStone.h"
#include "bosses/CloseGateBoss.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/SpawnSystemHelper.h"
#include "enemies/CheckTargetHelper.h"
#include "enemies/EnemyScene.h"
#include "enemies/HealthBarEnemyNew.h"
#include "mechanics/Controller2D.h"
#include "platform/animation/Animator.h"
#include "platform/app/Trace.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/Player.h"

namespace ms {
namespace test {

// A boss that only notes when its fight was started.
class ProbeBoss : public BossManager {
    MS_COMPONENT(ProbeBoss, BossManager)
  public:
    float playedAt = -1;
    int plays = 0;
    void Play() override {
        playedAt = Time::time();
        ++plays;
    }
};
MS_REGISTER_COMPONENT(ProbeBoss)

}  // namespace test

namespace {

using test::EnemyScene;
using test::ProbeBoss;
using test::Template;

constexpr float kFrame = 1.f / 60;

// A first boss built in code, standing at `feet`: a 1 x 2 box, a motor, an animator, a
// sprite, a sensor circle of radius 8 around its middle, a punch point; it does not punch
// and has 100 health. Fields can be set until the next step.
BOSS_1* AddBoss(EnemyScene& level, Vec2 feet, BOSS_1::BOSSTYPE type = BOSS_1::BOSSTYPE::BOSS) {
    GameObject* o = level.scene().CreateGameObject("Boss");
    o->SetLayer(Layers::NameToLayer("Enemies"));
    o->transform().SetPosition(feet);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = {1, 2};
    box->offset = {0, 1};
    o->AddComponent<Controller2D>()->collisionMask = Layers::GetMask({"Ground", "Platform"});
    o->AddComponent<Animator>();
    o->AddComponent<SpriteRenderer>();
    auto* sensor = o->AddComponent<CheckTargetHelper>();
    sensor->checkTargetType = CheckTargetHelper::CheckTargetType::Circle;
    sensor->radius = 8;
    sensor->circleOffset = {0, 1};
    sensor->targetLayer = Layers::GetMask({"Player"});
    auto* boss = o->AddComponent<BOSS_1>();
    boss->bossType = type;
    boss->health = 100;
    boss->punchType = BOSS_1::PUNCHTYPE::None;
    boss->layerGround = Layers::GetMask({"Ground", "Platform"});
    GameObject* center = level.scene().CreateGameObject("Center", &o->transform());
    center->transform().SetLocalPosition({0, 1});
    boss->centerPoint = center;
    return boss;
}

// A group of points under the boss (as a prefab lays them out), `offsets` from the boss.
GameObject* AddPoints(EnemyScene& level, BOSS_1& boss, std::initializer_list<Vec2> offsets) {
    GameObject* group = level.scene().CreateGameObject("Points", &boss.transform());
    for (Vec2 at : offsets) {
        GameObject* p = level.scene().CreateGameObject("Point", &group->transform());
        p->transform().SetLocalPosition(at);
    }
    return group;
}

// The boss's fight is on: Play, and the 1 s show-up is over.
void StartFight(EnemyScene& level, BOSS_1& boss) {
    level.Step();
    boss.Play();
    level.Run(1.05f);
}

// A boss standing at (10, 0), the hero at (12, 0), with `steps` as its schedule.
BOSS_1* ScheduledBoss(EnemyScene& level, std::vector<AttackOrder> steps, float speedAttackTime) {
    level.PlacePlayer({12, 0});
    BOSS_1* boss = AddBoss(level, {10, 0});
    boss->speed = 0;
    boss->speedAttackTime = speedAttackTime;
    boss->gameObject().AddComponent<Boss1AttackOrder>()->attackOrders = std::move(steps);
    return boss;
}

// The arena's trigger holds the hero still, shows a hidden boss and starts it after the
// entrance (2 s) and the pause (1 s); without hiding only the pause. The hero is let go then.
TEST(BOSS_TRIGGER, HoldsTheHeroThenStartsTheBoss) {
    for (bool hide : {true, false}) {
        SCOPED_TRACE(hide);
        EnemyScene level;
        level.PlacePlayer({-10, 0});
        GameObject* bossObject = level.scene().CreateGameObject("Boss");
        auto* boss = bossObject->AddComponent<ProbeBoss>();
        GameObject* zone = level.scene().CreateGameObject("Trigger");
        zone->SetLayer(Layers::NameToLayer("Trigger"));
        zone->transform().SetPosition({10, 1});
        auto* box = zone->AddComponent<BoxCollider2D>();
        box->size = {1, 2};
        box->isTrigger = true;
        auto* trigger = zone->AddComponent<BOSS_TRIGGER>();
        trigger->hideBossOnStart = hide;
        trigger->bossObject = bossObject;
        level.Step(2);
        EXPECT_EQ(bossObject->activeSelf(), !hide);

        level.PlacePlayer({10, 0});
        ASSERT_TRUE(level.RunUntil([&] { return trigger->isWorked; }, 0.2f));
        const float entered = Time::time();
        Player* hero = level.player();
        EXPECT_TRUE(bossObject->activeSelf());
        EXPECT_TRUE(hero->isFrozen());
        EXPECT_EQ(hero->velocity.x, 0);
        const float pause = hide ? 3.f : 1.f;
        level.Run(pause - 0.1f);
        EXPECT_EQ(boss->plays, 0) << "not before the pause";
        EXPECT_TRUE(hero->isFrozen());
        level.Run(0.2f);
        EXPECT_EQ(boss->plays, 1);
        EXPECT_NEAR(boss->playedAt - entered, pause, 2 * kFrame);
        EXPECT_FALSE(hero->isFrozen());
        EXPECT_FALSE(zone->activeSelf()) << "the trigger is spent";
    }
}

// The gate closes when the hero comes in (unless it is manual) or when told; it moves 0.1
// a frame to its end above or below the gate keeper and stays there.
TEST(CloseGateBoss, TheGateCloses) {
    struct Case {
        CloseGateBoss::MoveType type;
        bool manual;
        float endY;
    };
    for (const Case& c : {Case{CloseGateBoss::MoveType::Up2Down, false, 2 - 3.f},
                          Case{CloseGateBoss::MoveType::Down2Up, true, 2 + 3.f}}) {
        SCOPED_TRACE(c.manual);
        EnemyScene level;
        level.PlacePlayer({-10, 0});
        GameObject* gate = level.scene().CreateGameObject("Gate");
        gate->transform().SetPosition({5, 2});
        GameObject* keeper = level.scene().CreateGameObject("Keeper");
        keeper->transform().SetPosition({5, 2});
        auto* box = keeper->AddComponent<BoxCollider2D>();
        box->size = {1, 4};
        box->isTrigger = true;
        auto* closer = keeper->AddComponent<CloseGateBoss>();
        closer->TheGate = gate;
        closer->moveType = c.type;
        if (c.manual) closer->SetManual();
        level.Step(5);
        EXPECT_EQ(gate->transform().position().y, 2) << "still open";
        level.PlacePlayer({5, 0});
        level.Step(3);
        EXPECT_EQ(closer->active, !c.manual);
        if (c.manual) closer->ActiveTheGate();
        const float y0 = gate->transform().position().y;
        level.Step(10);
        EXPECT_NEAR(std::fabs(gate->transform().position().y - y0), 1, 1e-3f) << "0.1 a frame";
        level.Step(40);
        EXPECT_EQ(gate->transform().position().y, c.endY);
        EXPECT_EQ(gate->transform().position().x, 5);
    }
}

// Steps run in order, each after its delay and after the attack before it is over; a None
// step only waits; after the last step the first comes again.
TEST(Boss1AttackOrder, StepsInOrderWithTheirPausesAndLoop) {
    EnemyScene level;
    BOSS_1* boss =
        ScheduledBoss(level,
                      {AttackOrder{0.5f, 0.5f, {Attacks::SpeedAttack}}, AttackOrder{1, 1, {Attacks::None}},
                       AttackOrder{0.3f, 0.3f, {Attacks::Disappear}}},
                      1);
    auto* order = boss->GetComponent<Boss1AttackOrder>();
    level.Step();
    const float played = Time::time();
    boss->Play();
    struct Pick {
        Attacks attack;
        float at;
    };
    std::vector<Pick> picks;
    int seen = 0;
    level.RunUntil(
        [&] {
            if (order->attacksPicked() != seen) {
                seen = order->attacksPicked();
                picks.push_back({order->lastAttack(), Time::time() - played});
            }
            return seen == 4;
        },
        8);
    // 1 s show-up; speed 0.5 + 1 s; None 1 s; Disappear 0.3 + 2 s; speed again 0.5 later.
    const std::vector<Pick> expected{{Attacks::SpeedAttack, 1.5f},
                                     {Attacks::None, 3.5f},
                                     {Attacks::Disappear, 3.8f},
                                     {Attacks::SpeedAttack, 6.3f}};
    ASSERT_EQ(picks.size(), expected.size());
    for (size_t i = 0; i < picks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(picks[i].attack, expected[i].attack);
        EXPECT_NEAR(picks[i].at, expected[i].at, 4 * kFrame);
    }
    EXPECT_EQ(order->current, 0);
}

// However long the delay, no attack starts while the hero is outside the boss's sensor.
TEST(Boss1AttackOrder, WaitsForThePlayerInRange) {
    EnemyScene level;
    level.PlacePlayer({-25, 0});
    BOSS_1* boss = AddBoss(level, {10, 0});
    boss->speed = 0;
    auto* order = boss->gameObject().AddComponent<Boss1AttackOrder>();
    order->attackOrders = {AttackOrder{0.2f, 0.2f, {Attacks::SpeedAttack}}};
    StartFight(level, *boss);
    level.Run(4);
    EXPECT_EQ(order->attacksPicked(), 0);
    EXPECT_FALSE(boss->isPlayerInRange);
    level.PlacePlayer({13, 0});
    EXPECT_TRUE(level.RunUntil([&] { return order->attacksPicked() == 1; }, 0.2f));
    EXPECT_TRUE(boss->isAttackSpeed);
}

// Two bosses in one level each run the schedule on their own object.
TEST(Boss1AttackOrder, EachBossRunsItsOwn) {
    EnemyScene level;
    level.PlacePlayer({12, 0});
    BOSS_1* first = AddBoss(level, {10, 0});
    BOSS_1* second = AddBoss(level, {14, 0}, BOSS_1::BOSSTYPE::SUPER_ENEMY);
    for (auto [boss, attack] :
         {std::pair{first, Attacks::SpeedAttack}, std::pair{second, Attacks::Disappear}}) {
        boss->speed = 0;
        boss->gameObject().AddComponent<Boss1AttackOrder>()->attackOrders = {
            AttackOrder{0.2f, 0.2f, {attack}}};
    }
    level.Step();
    first->Play();
    second->Play();
    level.Run(1.3f);
    EXPECT_TRUE(first->isAttackSpeed);
    EXPECT_FALSE(first->disapearing);
    EXPECT_TRUE(second->disapearing);
    EXPECT_FALSE(second->isAttackSpeed);
}

// The fight stands still while the game does: with the time scale at 0 (the pause panel) no
// delay runs out; while the continue offer is open after the hero's death no attack starts;
// after the continue the boss carries on where it was, with the health it had.
TEST(Boss1AttackOrder, WaitsThroughThePauseAndTheContinueOffer) {
    EnemyScene level;
    BOSS_1* boss = ScheduledBoss(level, {AttackOrder{0.5f, 0.5f, {Attacks::SpeedAttack}}}, 0.2f);
    auto* order = boss->GetComponent<Boss1AttackOrder>();
    StartFight(level, *boss);
    boss->TakeDamage(30, {}, nullptr, {});

    Time::SetTimeScale(0);
    level.Step(300);
    EXPECT_EQ(order->attacksPicked(), 0) << "paused";
    Time::SetTimeScale(1);
    EXPECT_TRUE(level.RunUntil([&] { return order->attacksPicked() == 1; }, 0.6f));

    GlobalValue::SetSavedCoins(level.game().continueCoinCost);
    level.game().SaveCheckPoint({12, 0});  // the arena's own checkpoint
    level.game().GameOver(false);
    ASSERT_EQ(level.game().State, GameManager::GameState::Waiting) << "the continue offer";
    level.Run(3);
    EXPECT_EQ(order->attacksPicked(), 1) << "no attack at a dead hero";
    level.game().Continue();
    EXPECT_TRUE(level.RunUntil([&] { return order->attacksPicked() == 2; }, 3));
    EXPECT_EQ(boss->currentHealth, 70) << "a continue does not heal the boss";
    EXPECT_TRUE(boss->IsFighting());
}

// Under the boss's own seeded source every pick is from its step's list, every delay is
// inside the step's range and spread over it, and the same boss at the same place fights
// the same way again.
TEST(Boss1AttackOrder, RandomPicksFromTheListAndDelaysInTheRange) {
    struct Pick {
        Attacks attack;
        float delay;  // from the end of the attack before
    };
    const auto fight = [] {
        EnemyScene level;
        BOSS_1* boss =
            ScheduledBoss(level, {AttackOrder{0.3f, 0.9f, {Attacks::None, Attacks::SpeedAttack}}}, 0.1f);
        auto* order = boss->GetComponent<Boss1AttackOrder>();
        StartFight(level, *boss);
        std::vector<Pick> picks;
        float idleSince = Time::time();
        bool wasRunning = false;
        level.RunUntil(
            [&] {
                if (static_cast<int>(picks.size()) != order->attacksPicked()) {
                    picks.push_back({order->lastAttack(), Time::time() - idleSince});
                    idleSince = Time::time();
                }
                const bool running = boss->isAttackRunning();
                if (wasRunning && !running) idleSince = Time::time();
                wasRunning = running;
                return picks.size() == 30;
            },
            60);
        return picks;
    };
    const std::vector<Pick> picks = fight();
    ASSERT_EQ(picks.size(), 30u);
    std::set<Attacks> kinds;
    float shortest = 10, longest = 0;
    for (const Pick& p : picks) {
        EXPECT_TRUE(p.attack == Attacks::None || p.attack == Attacks::SpeedAttack);
        kinds.insert(p.attack);
        // A pick right after a speed attack is seen on the frame it ends.
        EXPECT_GE(p.delay, 0.3f - 2 * kFrame);
        EXPECT_LE(p.delay, 0.9f + 2 * kFrame);
        shortest = std::min(shortest, p.delay);
        longest = std::max(longest, p.delay);
    }
    EXPECT_EQ(kinds.size(), 2u) << "both entries get picked";
    EXPECT_GT(longest - shortest, 0.3f) << "the delays spread over the range";
    const std::vector<Pick> again = fight();
    ASSERT_EQ(again.size(), picks.size());
    for (size_t i = 0; i < picks.size(); ++i) {
        EXPECT_EQ(again[i].attack, picks[i].attack) << i;
        EXPECT_NEAR(again[i].delay, picks[i].delay, 1e-4f) << i;
    }
}

// No attack of the shipped boss leaves it stuck: each kind, the only one in its schedule,
// ends within a bound and the schedule picks again, with the boss free to walk.
TEST(BOSS_1, EveryAttackKindReturnsToTheSchedule) {
    for (int kind = 0; kind <= static_cast<int>(Attacks::Boomerang); ++kind) {
        SCOPED_TRACE(kind);
        EnemyScene level;
        level.PlacePlayer({6, 0});
        Player* hero = level.player();
        hero->maxHealth = 1000;
        hero->GiveHealth(1000, nullptr);
        SpawnSystemHelper::PreloadObject(Template("prefabs/enemies/SpreadBullet.json"), 1);
        SpawnSystemHelper::PreloadObject(Template("prefabs/enemies/EnemyBullet.json"), 20);
        SpawnSystemHelper::PreloadObject(Template("prefabs/bosses/TornadoShot.json"), 4);
        GameObject* o = Instantiate(level.scene(), Template("prefabs/bosses/Boss1.json"), {10, 0});
        ASSERT_NE(o, nullptr);
        auto* boss = o->GetComponent<BOSS_1>();
        auto* order = o->GetComponent<Boss1AttackOrder>();
        order->attackOrders = {AttackOrder{0.1f, 0.1f, {static_cast<Attacks>(kind)}}};
        StartFight(level, *boss);
        ASSERT_TRUE(level.RunUntil([&] { return order->attacksPicked() == 1; }, 1));
        // The longest is the super attack (three flames 1.5 s apart) or a flight across
        // the arena and a dive.
        EXPECT_TRUE(level.RunUntil([&] { return !boss->isAttackRunning() && !boss->isBusy(); }, 10))
            << "the attack never ended";
        EXPECT_TRUE(level.RunUntil([&] { return order->attacksPicked() == 2; }, 1.5f));
        EXPECT_FALSE(boss->isDead);
    }
}

int CountNamed(EnemyScene& level, const std::string& name) {
    return level.Count(name);
}

// The main rule of each attack kind. The boss stands at (10, 0), the hero at (13, 0).
TEST(BOSS_1, EachAttackKind) {
    struct Case {
        const char* name;
        Attacks kind;
        std::function<void(EnemyScene&, BOSS_1&)> setUp;
        std::function<void(EnemyScene&, BOSS_1&)> check;
    };
    const std::vector<Case> cases{
        {"disappear: unhurt, then at a disappear point", Attacks::Disappear,
         [](EnemyScene& level, BOSS_1& b) {
             b.disappearPointGroup = AddPoints(level, b, {{5, 0}});
         },
         [](EnemyScene& level, BOSS_1& b) {
             b.TakeDamage(30, {}, nullptr, {});
             EXPECT_EQ(b.currentHealth, 100);
             level.Run(1.1f);
             EXPECT_NEAR(b.transform().position().x, 15, 1e-3f);
             EXPECT_TRUE(b.disapearing);
             level.Run(1);
             EXPECT_FALSE(b.disapearing);
         }},
        {"throw: speadBullet stones from the hero's height +2 down to -2", Attacks::ThrowStone,
         [](EnemyScene&, BOSS_1& b) { b.Stone = Template("prefabs/bosses/BossStone.json"); },
         [](EnemyScene& level, BOSS_1& b) {
             EXPECT_FALSE(b.moving) << "it stands still to throw";
             b.AnimThrowAttack();
             std::vector<float> aims;
             for (GameObject* o : level.scene().objects())
                 if (auto* s = o->GetComponent<ChasingStone>())
                     aims.push_back(s->direction.y / s->direction.x);
             ASSERT_EQ(aims.size(), 5u);
             const Vec2 from = b.transform().position() + Vec2{0, 1};  // no attackPoint: the centre
             for (size_t i = 0; i < 5; ++i)
                 EXPECT_NEAR(aims[i], (2.f - static_cast<float>(i) - from.y) / (13 - from.x), 1e-3f) << i;
         }},
        {"speed: Speed times faster for speedAttackTime", Attacks::SpeedAttack,
         [](EnemyScene&, BOSS_1& b) { b.speedAttackTime = 1; },
         [](EnemyScene& level, BOSS_1& b) {
             EXPECT_EQ(b.mulSpeed, 5);
             level.Run(0.9f);
             EXPECT_TRUE(b.isAttackSpeed);
             level.Run(0.2f);
             EXPECT_EQ(b.mulSpeed, 1);
         }},
        {"super: attackTimes flames on the ground under the hero", Attacks::SuperAttack,
         [](EnemyScene&, BOSS_1& b) {
             b.SuperAttackBullet = Template("prefabs/bosses/BossFlame.json");
             b.attackTimes = 3;
             b.delayPerAttack = 0.5f;
         },
         [](EnemyScene& level, BOSS_1& b) {
             EXPECT_EQ(CountNamed(level, "BossFlame"), 1);
             level.Run(0.55f);
             EXPECT_EQ(CountNamed(level, "BossFlame"), 2);
             level.Run(1);
             EXPECT_EQ(CountNamed(level, "BossFlame"), 3);
             const GameObject* flame = level.Find("BossFlame");
             EXPECT_NEAR(flame->transform().position().x, 13, 1e-3f);
             EXPECT_NEAR(flame->transform().position().y, 0, 1e-3f);
         }},
        {"falling: a row over the hero's head", Attacks::FallingObjAttack,
         [](EnemyScene&, BOSS_1& b) {
             b.fallingAttackBullet = Template("prefabs/enemies/FallingProjectileRow.json");
         },
         [](EnemyScene& level, BOSS_1&) {
             const GameObject* row = level.Find("FallingProjectileRow");
             ASSERT_NE(row, nullptr);
             EXPECT_NEAR(row->transform().position().y, 5, 1e-3f);
         }},
        {"falling under a low ceiling: just below it", Attacks::FallingObjAttack,
         [](EnemyScene& level, BOSS_1& b) {
             b.fallingAttackBullet = Template("prefabs/enemies/FallingProjectileRow.json");
             level.Ground({13, 3.5f}, {4, 1});  // its underside at y = 3
         },
         [](EnemyScene& level, BOSS_1&) {
             const GameObject* row = level.Find("FallingProjectileRow");
             ASSERT_NE(row, nullptr);
             EXPECT_NEAR(row->transform().position().y, 3 - 0.6f, 1e-3f);
         }},
        {"dive: to the fly point, unhurt while preparing, down at the hero", Attacks::FlyingAttack,
         [](EnemyScene& level, BOSS_1& b) {
             b.flyPointGroup = AddPoints(level, b, {{0, 5}});
             b.fly_speed = 10;
             b.flyAttackSpeed = 20;
             b.flyingAttackDamage = 1;
         },
         [](EnemyScene& level, BOSS_1& b) {
             ASSERT_TRUE(level.RunUntil([&] { return b.isFlyingAttackPrepare; }, 1));
             EXPECT_NEAR(b.transform().position().y, 5, 0.15f);
             b.TakeDamage(30, {}, nullptr, {});
             EXPECT_EQ(b.currentHealth, 100);
             const int health = level.player()->Health();
             ASSERT_TRUE(level.RunUntil([&] { return !b.isFlyingAttack; }, 3));
             EXPECT_NEAR(b.diveTarget().y, 0, 1e-3f) << "the ground behind the hero";
             EXPECT_GT(b.diveTarget().x, 13);
             EXPECT_EQ(level.player()->Health(), health - 1);
         }},
        {"flying throw: from a fly point", Attacks::FlyingThrow,
         [](EnemyScene& level, BOSS_1& b) {
             b.flyPointGroup = AddPoints(level, b, {{-3, 4}});
             b.fly_speed = 10;
         },
         [](EnemyScene& level, BOSS_1& b) {
             EXPECT_TRUE(level.RunUntil(
                 [&] {
                     return Vec2::Distance(b.transform().position(), {7, 4}) < 0.1f;
                 },
                 1));
             EXPECT_TRUE(b.isFlyingAttack);
         }},
        {"flying spread: a ring of bullets from the boss", Attacks::FlyingSpreadBullet,
         [](EnemyScene& level, BOSS_1& b) {
             b.spreadBullet = Template("prefabs/enemies/SpreadBullet.json");
             SpawnSystemHelper::PreloadObject(b.spreadBullet, 1);
             SpawnSystemHelper::PreloadObject(Template("prefabs/enemies/EnemyBullet.json"), 10);
         },
         [](EnemyScene& level, BOSS_1& b) {
             b.AnimSpreadAttack();
             EXPECT_EQ(CountNamed(level, "EnemyBullet"), 10);
         }},
        {"tornado: at the strike frame, one emitter after another, two ways each", Attacks::TornadoAttack,
         [](EnemyScene&, BOSS_1& b) {
             b.TA_Tornado = Template("prefabs/bosses/BossTornado.json");
             SpawnSystemHelper::PreloadObject(Template("prefabs/bosses/TornadoShot.json"), 4);
             b.TA_numberOfTornado = 2;
             b.TA_timneDelayTornado = 0.5f;
         },
         [](EnemyScene& level, BOSS_1& b) {
             level.Run(0.3f);
             EXPECT_EQ(CountNamed(level, "TornadoShot"), 0) << "waits for its frame";
             b.AnimTornatoAttack();
             level.Step(2);
             EXPECT_EQ(CountNamed(level, "TornadoShot"), 2);
             level.Run(0.5f);
             EXPECT_EQ(CountNamed(level, "TornadoShot"), 4);
         }},
        {"tornado without its strike frame: goes on after 2 s", Attacks::TornadoAttack,
         [](EnemyScene&, BOSS_1& b) {
             b.TA_Tornado = Template("prefabs/bosses/BossTornado.json");
             SpawnSystemHelper::PreloadObject(Template("prefabs/bosses/TornadoShot.json"), 2);
         },
         [](EnemyScene& level, BOSS_1&) {
             level.Run(1.9f);
             EXPECT_EQ(CountNamed(level, "TornadoShot"), 0);
             level.Run(0.2f);
             EXPECT_EQ(CountNamed(level, "TornadoShot"), 2);
         }},
        {"boomerang: out BA_distance ahead and back", Attacks::Boomerang,
         [](EnemyScene&, BOSS_1& b) {
             b.BA_bullet = Template("prefabs/bosses/BossBoomerang.json");
             b.BA_distance = 4;
             b.BA_bulletSpeed = 180;  // one second out and back
         },
         [](EnemyScene& level, BOSS_1& b) {
             EXPECT_TRUE(b.isBoomerangeAttacking);
             b.AnimBoomerang();
             level.Step(2);
             ASSERT_NE(b.boomerang(), nullptr);
             const float startX = b.boomerang()->transform().position().x;
             level.Run(0.5f);
             EXPECT_NEAR(b.boomerang()->transform().position().x, 10 + 4, 0.1f)
                 << "the far end at 90 degrees (no start point: the centre)";
             level.Run(0.45f);
             EXPECT_NEAR(b.boomerang()->transform().position().x, startX, 0.3f) << "coming back";
             level.Run(0.1f);
             EXPECT_EQ(b.boomerang(), nullptr);
             EXPECT_EQ(CountNamed(level, "BossBoomerang"), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyScene level;
        level.PlacePlayer({13, 0});
        BOSS_1* boss = AddBoss(level, {10, 0});
        boss->speed = 0;
        c.setUp(level, *boss);
        StartFight(level, *boss);
        ASSERT_TRUE(boss->isFacingRight());
        ASSERT_TRUE(boss->StartAttack(static_cast<int>(c.kind)));
        EXPECT_TRUE(boss->isAttackRunning() || c.kind == Attacks::ThrowStone);
        c.check(level, *boss);
        EXPECT_TRUE(level.RunUntil([&] { return !boss->isAttackRunning(); }, 8)) << "the attack ends";
    }
}

// While the hero's skill A runs the boss, its animation and its boomerang stand still.
TEST(BOSS_1, SkillAFreezesTheBoss) {
    EnemyScene level;
    level.PlacePlayer({13, 0});
    BOSS_1* boss = AddBoss(level, {10, 0});
    boss->BA_bullet = Template("prefabs/bosses/BossBoomerang.json");
    boss->BA_bulletSpeed = 90;
    StartFight(level, *boss);
    boss->BoomerangAttackCoAction();
    boss->AnimBoomerang();
    level.Run(0.3f);
    ASSERT_NE(boss->boomerang(), nullptr);
    level.player()->isSkillAWorking = true;
    level.Step();
    const Vec2 bossAt = boss->transform().position();
    const Vec2 boomerangAt = boss->boomerang()->transform().position();
    level.Run(1);
    EXPECT_EQ(boss->transform().position(), bossAt);
    EXPECT_EQ(boss->boomerang()->transform().position(), boomerangAt);
    EXPECT_EQ(boss->GetComponent<Animator>()->speed, 0);
    level.player()->isSkillAWorking = false;
    level.Run(0.2f);
    EXPECT_NE(boss->boomerang()->transform().position(), boomerangAt);
    EXPECT_EQ(boss->GetComponent<Animator>()->speed, 1);
}

// The punch: the hero inside the punch circle starts it, never before the fight; the boss
// stands still meanwhile and its strike frame hurts the hero; the next comes MA_rate later.
TEST(BOSS_1, ThePunch) {
    EnemyScene level;
    level.PlacePlayer({11, 0});
    BOSS_1* boss = AddBoss(level, {10, 0});
    boss->punchType = BOSS_1::PUNCHTYPE::Auto;
    boss->givePlayerDamage = 1;
    boss->speed = 0;
    GameObject* fist = level.scene().CreateGameObject("Fist", &boss->transform());
    fist->transform().SetLocalPosition({0.8f, 0.9f});
    boss->MeleePoint = fist;
    level.Run(0.5f);
    EXPECT_FALSE(boss->isMeleeAttacking) << "not before Play";
    level.PlacePlayer({20, 0});
    StartFight(level, *boss);
    EXPECT_TRUE(boss->moving);
    level.PlacePlayer({11, 0});
    level.Step(2);
    EXPECT_TRUE(boss->isMeleeAttacking);
    EXPECT_FALSE(boss->moving) << "it stands for 1-3 s";
    const int health = level.player()->Health();
    boss->AnimMeleeAttack();
    EXPECT_EQ(level.player()->Health(), health - 1);
    level.Run(1.05f);
    EXPECT_FALSE(boss->isMeleeAttacking) << "FinishMeleeAttack 1 s later";
    level.Run(0.8f);
    EXPECT_FALSE(boss->isMeleeAttacking) << "MA_rate (2 s) between punches";
    level.Run(0.3f);
    EXPECT_TRUE(boss->isMeleeAttacking);

    level.PlacePlayer({20, 0});
    level.Step();
    boss->AnimMeleeAttack();
    EXPECT_EQ(level.player()->Health(), health - 1) << "nobody in the circle";
}

// The flame burns on the ground under the hero after timeOn, for timeOff, and hurts the hero
// once; with no ground found it never burns. A homing stone flies at the hero until it
// reaches it, then on along its aim; a hit breaks it.
TEST(BOSS_1, TheAttackObjects) {
    for (bool ground : {true, false}) {
        SCOPED_TRACE(ground);
        EnemyScene level;
        level.PlacePlayer({5, 0});
        GameObject* o = Instantiate(level.scene(), Template("prefabs/bosses/BossFlame.json"), {0, 6});
        auto* flame = o->GetComponent<Boss_SuperAttackFlame>();
        if (!ground) flame->layerGround = LayerMask{};
        const int health = level.player()->Health();
        level.Step();
        level.Run(0.9f);
        EXPECT_FALSE(flame->isBurning());
        level.Run(0.2f);
        EXPECT_EQ(flame->isBurning(), ground);
        if (ground) {
            EXPECT_EQ(o->transform().position(), Vec2(5, 0));
            EXPECT_EQ(level.player()->Health(), health - 1);
            EXPECT_TRUE(flame->hitPlayer);
        } else {
            EXPECT_EQ(level.player()->Health(), health);
        }
        level.Run(1.5f);
        EXPECT_FALSE(flame->isBurning());
    }

    EnemyScene level;
    level.PlacePlayer({5, 0});
    // The stone alone: the shipped one also breaks on the hero it reaches.
    GameObject* o = level.scene().CreateGameObject("Stone");
    o->transform().SetPosition({0, 0.5f});
    auto* stone = o->AddComponent<ChasingStone>();
    stone->Init(3, 0, true);  // aimed above the hero, but homing
    level.Step();
    EXPECT_GE(stone->speed, stone->speedMin);
    EXPECT_LE(stone->speed, stone->speedMax);
    EXPECT_TRUE(level.RunUntil([&] { return !stone->isChasingPlayer; }, 3)) << "it reached the hero";
    const Vec2 caught = o->transform().position();
    level.Step(6);
    const Vec2 heading = (o->transform().position() - caught).Normalized();
    EXPECT_NEAR(heading.x, stone->direction.x, 1e-3f) << "then on along its aim";
    EXPECT_NEAR(heading.y, stone->direction.y, 1e-3f);
    stone->TakeDamage(1, {}, nullptr, {});
    EXPECT_FALSE(o->activeSelf());
}

// The screen bar: hidden until the fight, then full with the boss's icon, draining with each
// hit, hidden at 0. Hits before the fight change nothing. A super enemy floats its own bar.
TEST(BossHealthbar, FollowsTheBossHealth) {
    EnemyScene level;
    level.PlacePlayer({13, 0});
    GameObject* ui = Instantiate(level.scene(), Template("prefabs/ui/BossHealthbar.json"));
    ASSERT_NE(ui, nullptr);
    BossHealthbar* bar = BossHealthbar::Instance.Get();
    ASSERT_EQ(bar, ui->GetComponent<BossHealthbar>());
    // Laid out on the 1280 x 720 canvas: centred, near the top, clear of the top row of the HUD.
    const DrawRect at = RectTransform::Layout(*ui->GetComponent<RectTransform>(), DrawRect{0, 0, 1280, 720});
    EXPECT_EQ(at.x + at.w / 2, 640);
    EXPECT_GT(at.y, 100);
    EXPECT_LT(at.y + at.h, 200);
    EXPECT_FALSE(bar->isShown());
    BOSS_1* boss = AddBoss(level, {10, 0});
    boss->deadBehavior = BOSS_1::DEAD_BEHAIVIOR::None;
    boss->bossIcon.path = "art/hero/hero3/idle_0.svg";
    level.Step();
    boss->TakeDamage(50, {}, nullptr, {});
    EXPECT_EQ(boss->currentHealth, 100) << "before the fight";
    StartFight(level, *boss);
    EXPECT_TRUE(bar->isShown());
    EXPECT_EQ(bar->fill(), 1);
    EXPECT_EQ(ui->transform().Find("Icon")->gameObject().GetComponent<Image>()->sprite.path,
              "art/hero/hero3/idle_0.svg");
    boss->TakeDamage(25, {}, nullptr, {});
    EXPECT_FLOAT_EQ(bar->fill(), 0.75f);
    boss->TakeDamage(80, {}, nullptr, {});
    EXPECT_EQ(bar->fill(), 0);
    EXPECT_FALSE(bar->isShown());

    BOSS_1* super = AddBoss(level, {-10, 0}, BOSS_1::BOSSTYPE::SUPER_ENEMY);
    StartFight(level, *super);
    super->TakeDamage(40, {}, nullptr, {});
    HealthBarEnemyNew* floating = nullptr;
    for (GameObject* o : level.scene().objects())
        if (auto* h = o->GetComponent<HealthBarEnemyNew>(); h && h->target.Get() == &super->gameObject())
            floating = h;
    ASSERT_NE(floating, nullptr) << "a super enemy floats the \"HealthBar\" bar";
    EXPECT_FALSE(bar->isShown()) << "the screen bar is the boss's alone";
}

// A boss that finishes the level: 1 s, three explosions, the white flash with four more,
// then GameFinish(1) with three stars and the boss gone. The trace shows the fight's health
// only while it runs.
TEST(BOSS_1, ItsDeathFinishesTheLevel) {
    EnemyScene level;
    level.PlacePlayer({13, 0});
    BOSS_1* boss = AddBoss(level, {10, 0});
    level.Step();
    EXPECT_FALSE(Trace::BuildFrame().contains("boss"));
    StartFight(level, *boss);
    boss->TakeDamage(30, {}, nullptr, {});
    nlohmann::json frame = Trace::BuildFrame();
    ASSERT_TRUE(frame.contains("boss"));
    EXPECT_EQ(frame["boss"], (nlohmann::json{{"health", 70}, {"maxHealth", 100}}));

    boss->TakeDamage(70, {}, nullptr, {});
    const float died = Time::time();
    EXPECT_TRUE(boss->isDead);
    EXPECT_FALSE(boss->GetComponent<BoxCollider2D>()->enabled());
    EXPECT_FALSE(Trace::BuildFrame().contains("boss"));
    EXPECT_TRUE(level.RunUntil([&] { return level.game().State == GameManager::GameState::Finish; }, 6));
    EXPECT_NEAR(Time::time() - died, 1 + 3 * 0.5f + 4 * 0.5f, 3 * kFrame);
    EXPECT_EQ(boss->explosions(), 7);
    EXPECT_EQ(level.game().MissionStarCollected, 3);
    EXPECT_FALSE(boss->gameObject().activeSelf());
}

// As a super enemy with the None death it dies in place like an ordinary enemy: the level
// goes on, and its death effect follows 2 s later.
TEST(BOSS_1, ASuperEnemyDiesInPlace) {
    EnemyScene level;
    level.PlacePlayer({13, 0});
    BOSS_1* boss = AddBoss(level, {10, 0}, BOSS_1::BOSSTYPE::SUPER_ENEMY);
    boss->deadBehavior = BOSS_1::DEAD_BEHAIVIOR::None;
    boss->deadFX = Template("prefabs/core/ExplosionEffect.json");
    StartFight(level, *boss);
    EXPECT_FALSE(Trace::BuildFrame().contains("boss")) << "a super enemy is no boss fight";
    boss->TakeDamage(500, {}, nullptr, {});
    EXPECT_TRUE(boss->isDead);
    level.Run(1.9f);
    EXPECT_EQ(level.Count("ExplosionEffect"), 0);
    level.Run(0.2f);
    EXPECT_EQ(level.Count("ExplosionEffect"), 1);
    level.Run(3);
    EXPECT_EQ(level.game().State, GameManager::GameState::Playing);
    EXPECT_TRUE(boss->gameObject().activeSelf());
    EXPECT_EQ(boss->explosions(), 0);
}

// The shipped boss with its shipped attack objects: it loads without a fault, starts, and in
// a long fight runs its schedule through every step, hurting a hero who cannot die here.
TEST(BOSS_1, TheShippedBossFights) {
    std::vector<std::string> errors;
    Log::SetCapture([&errors](LogLevel level, std::string_view t) {
        if (level == LogLevel::Error) errors.emplace_back(t);
    });
    {
        EnemyScene level;
        level.PlacePlayer({6, 0});
        Player* hero = level.player();
        hero->maxHealth = 1000;
        hero->GiveHealth(1000, nullptr);
        Instantiate(level.scene(), Template("prefabs/ui/BossHealthbar.json"));
        // What the arena's pool preloads for this boss (docs/bosses.md).
        SpawnSystemHelper::PreloadObject(Template("prefabs/enemies/SpreadBullet.json"), 1);
        SpawnSystemHelper::PreloadObject(Template("prefabs/enemies/EnemyBullet.json"), 20);
        SpawnSystemHelper::PreloadObject(Template("prefabs/bosses/TornadoShot.json"), 4);
        GameObject* o = Instantiate(level.scene(), Template("prefabs/bosses/Boss1.json"), {10, 0});
        ASSERT_NE(o, nullptr);
        auto* boss = o->GetComponent<BOSS_1>();
        auto* order = o->GetComponent<Boss1AttackOrder>();
        ASSERT_NE(boss, nullptr);
        ASSERT_NE(order, nullptr);
        EXPECT_EQ(order->attackOrders.size(), 7u);
        StartFight(level, *boss);
        EXPECT_EQ(boss->flyPoints().size(), 3u);
        EXPECT_EQ(boss->disappearPoints().size(), 2u);
        EXPECT_TRUE(BossHealthbar::Instance->isShown());
        level.RunUntil([&] { return order->attacksPicked() >= 8; }, 90);
        EXPECT_GE(order->attacksPicked(), 8) << "the schedule went round";
        EXPECT_LT(hero->Health(), 1000) << "the fight hurts";
        EXPECT_FALSE(boss->isDead);
    }
    Log::SetCapture({});
    for (const std::string& e : errors) ADD_FAILURE() << e;
}

// The level's super enemy: the shipped prefab loads without a fault, fights without the
// screen bar or the trace's boss fight, falls to six sword hits and stays in its level.
TEST(BOSS_1, TheShippedSuperEnemy) {
    LogCapture log;
    EnemyScene level;
    level.PlacePlayer({13, 0});
    Instantiate(level.scene(), Template("prefabs/ui/BossHealthbar.json"));
    GameObject* o = Instantiate(level.scene(), Template("prefabs/bosses/Boss1Super.json"), {10, 0});
    ASSERT_NE(o, nullptr);
    auto* boss = o->GetComponent<BOSS_1>();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->bossType, BOSS_1::BOSSTYPE::SUPER_ENEMY);
    StartFight(level, *boss);
    EXPECT_FALSE(BossHealthbar::Instance->isShown());
    EXPECT_FALSE(Trace::BuildFrame().contains("boss"));
    int floating = 0;
    for (GameObject* bar : level.scene().objects())
        if (auto* h = bar->GetComponent<HealthBarEnemyNew>(); h && h->target.Get() == o) ++floating;
    EXPECT_EQ(floating, 1) << "its own bar over its head";
    for (int hit = 1; hit <= 6; ++hit) {
        EXPECT_FALSE(boss->isDead) << hit;
        boss->TakeDamage(40, {}, nullptr, {});
        level.Run(0.3f);
    }
    EXPECT_TRUE(boss->isDead);
    level.Run(3);
    EXPECT_EQ(level.game().State, GameManager::GameState::Playing);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace ms
