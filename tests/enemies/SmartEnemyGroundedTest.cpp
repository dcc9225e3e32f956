#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/GameManager.h"
#include "core/IListener.h"
#include "core/SpawnSystemHelper.h"
#include "enemies/CheckTargetHelper.h"
#include "enemies/EnemyBomberAttack.h"
#include "enemies/EnemyCallMinion.h"
#include "enemies/EnemyMeleeAttack.h"
#include "enemies/EnemyRangeAttack.h"
#include "enemies/EnemyScene.h"
#include "enemies/EnemyThrowAttack.h"
#include "enemies/SmartEnemyGrounded.h"
#include "mechanics/Controller2D.h"
#include "mechanics/SimpleProjectile.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"

namespace ms {
namespace {

using test::DamageProbe;
using test::EnemyScene;
using test::Template;

constexpr const char* kFrame = "art/effects/hit_spark_0.svg";

// The parameters the controller fires and one short clip per attack. With `events` the
// clips call the controller's animation events as the enemy art's clips do; without, the
// enemy plays its attacks and nothing comes of them.
std::shared_ptr<const AnimatorController> EnemyClips(bool events) {
    using nlohmann::json;
    json parameters = json::array();
    for (const char* f : {"speed"}) parameters.push_back({{"name", f}, {"type", "float"}});
    for (const char* b : {"isRunning", "parachute", "eating", "active_shield"})
        parameters.push_back({{"name", b}, {"type", "bool"}});
    for (const char* t :
         {"shoot", "melee", "throw", "callMinion", "hit", "die", "spawn", "rushIntoPlayer", "bomberBlinking"})
        parameters.push_back({{"name", t}, {"type", "trigger"}});
    const auto clip = [&](json clipEvents) {
        json c = {{"frames", {kFrame, kFrame}}, {"fps", 12}};
        if (events) c["events"] = std::move(clipEvents);
        return c;
    };
    json states = json::array();
    states.push_back({{"name", "idle"}, {"clip", {{"frames", {kFrame}}, {"fps", 12}, {"loop", true}}}});
    json anyState = json::array();
    const auto attack = [&](const char* trigger, json clipEvents) {
        states.push_back({{"name", trigger},
                          {"clip", clip(std::move(clipEvents))},
                          {"transitions", {{{"to", "idle"}, {"exitTime", 1}}}}});
        anyState.push_back({{"to", trigger}, {"conditions", {{{"param", trigger}}}}});
    };
    attack("shoot", {{{"time", 0}, {"function", "AnimShoot"}}});
    attack("melee", {{{"frame", 1}, {"function", "AnimMeleeAttackStart"}},
                     {{"time", "end"}, {"function", "AnimMeleeAttackEnd"}}});
    attack("throw", {{{"time", 0}, {"function", "AnimThrow"}}});
    attack("callMinion", {{{"time", 0}, {"function", "AnimCallMinion"}}});
    attack("hit", json::array());
    attack("die", json::array());
    const json j = {
        {"parameters", parameters}, {"anyState", anyState}, {"states", states}, {"defaultState", "idle"}};
    return AnimatorController::FromJson(
        j, events ? "test/smart_enemy.controller.json" : "test/smart_enemy_silent.controller.json");
}

// A walker of the test level standing at `feet`, on the enemy clips, facing right unless
// told otherwise. Its first frame comes with the next step.
SmartEnemyGrounded* AddWalker(EnemyScene& level, Vec2 feet, bool faceRight = true, bool events = true) {
    GameObject* o = level.AddEnemyBody(feet, "Smart");
    o->GetComponent<Animator>()->UseController(EnemyClips(events));
    auto* e = o->AddComponent<SmartEnemyGrounded>();
    e->attackType = ATTACKTYPE::NONE;
    e->hitBehavior = HITBEHAVIOR::NONE;
    if (!faceRight) e->TurnAround();
    return e;
}

float X(const Component& c) {
    return c.transform().position().x;
}

// A patroller walks to a wall, a ledge or one of its limits, stops there for waitingTurn
// (0.5 s), turns round and walks back.
TEST(SmartEnemyGrounded, PatrolTurnsAtWallsLedgesAndLimits) {
    struct Case {
        const char* name;
        bool faceRight;
        float limitLeft, limitRight;
        float turnMin, turnMax;  // where it stands when it turns
        bool onPlatform;         // on a 4 unit wide platform with its top at y = 3
        bool wall;               // a wall with its face at x = 22.75
    };
    for (const Case& c : {
             Case{"wall", true, 2, 10, 22.30f, 22.36f, false, true},
             Case{"ledge", true, 2, 10, 21.0f, 22.0f, true, false},
             Case{"right limit", true, 2, 2, 22.0f, 22.06f, false, false},
             Case{"left limit", false, 1.5f, 3, 18.44f, 18.5f, false, false},
         }) {
        SCOPED_TRACE(c.name);
        EnemyScene level;
        if (c.onPlatform) level.Ground({20, 2.5f}, {4, 1});
        if (c.wall) level.Ground({23, 1}, {0.5f, 2});
        SmartEnemyGrounded* e = AddWalker(level, {20, c.onPlatform ? 3.f : 0.f}, c.faceRight);
        e->patrolLimitLeft = c.limitLeft;
        e->patrolLimitRight = c.limitRight;
        level.Step();
        int waitingFrames = 0;
        const bool turned = level.RunUntil(
            [&] {
                if (e->isWaiting) ++waitingFrames;
                return e->isFacingRight() != c.faceRight;
            },
            4);
        ASSERT_TRUE(turned);
        EXPECT_GE(X(*e), c.turnMin);
        EXPECT_LE(X(*e), c.turnMax);
        EXPECT_NEAR(waitingFrames / 60.f, e->waitingTurn, 2 / 60.f) << "it waits before it turns";
        EXPECT_EQ(e->_direction.x, c.faceRight ? -1.f : 1.f);
        const float turnedAt = X(*e);
        level.Run(0.5f);
        EXPECT_GT((X(*e) - turnedAt) * (c.faceRight ? -1.f : 1.f), 0.8f) << "walks back";
        if (c.onPlatform) EXPECT_NEAR(e->transform().position().y, 3, 1e-3f) << "still on the platform";
    }
}

// The sensor sees the hero in front: the enemy waits delayAttackWhenDetectPlayer in IDLE,
// then walks or runs at the hero by detectPlayerAct. Facing away, it does not see the hero.
TEST(SmartEnemyGrounded, DetectionThenTheWaitThenTheChase) {
    struct Case {
        const char* name;
        bool facesHero;
        DETECTPLAYER act;
        float chaseSpeed;
        bool running;
    };
    // The rush aims at (0, 0.5) from (4, 0): 10 units/s times the aim's x, -4 / 4.03.
    for (const Case& c : {Case{"walks", true, DETECTPLAYER::WalkAndCheckAttack, 3, false},
                          Case{"runs", true, DETECTPLAYER::RunAndCheckAttack, 5, true},
                          Case{"rushes along the ground", true, DETECTPLAYER::RushIntoPlayer, 9.923f, true},
                          Case{"alarm: walks and says so", true, DETECTPLAYER::Alarm, 3, false},
                          Case{"looking away", false, DETECTPLAYER::WalkAndCheckAttack, 0, false}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        Log::SetCapture([&](LogLevel, std::string_view t) { log.emplace_back(t); });
        EnemyScene level;
        SmartEnemyGrounded* e = AddWalker(level, {4, 0}, !c.facesHero);
        level.GiveEyes(*e);
        e->detectPlayerAct = c.act;
        e->patrolLimitRight = 20;
        level.Step();
        EXPECT_EQ(e->isPlayerDetected, c.facesHero);
        if (!c.facesHero) {
            level.Run(1);
            EXPECT_FALSE(e->isPlayerDetected);
            EXPECT_GT(X(*e), 6.f) << "patrols on, away from the hero";
            Log::SetCapture({});
            continue;
        }
        EXPECT_EQ(e->enemyState, ENEMYSTATE::IDLE);
        level.Run(0.45f);
        EXPECT_EQ(X(*e), 4.f) << "stands while it notices the hero";
        EXPECT_EQ(e->enemyState, ENEMYSTATE::IDLE);
        level.Run(0.1f);
        EXPECT_EQ(e->enemyState,
                  c.act == DETECTPLAYER::RushIntoPlayer ? ENEMYSTATE::RUSHINTOPLAYER : ENEMYSTATE::WALK);
        level.Run(0.5f);
        EXPECT_NEAR(e->velocity.x, -c.chaseSpeed, 0.05f) << "toward the hero on its left";
        EXPECT_LT(X(*e), 4 - c.chaseSpeed * 0.3f);
        EXPECT_EQ(e->GetComponent<Animator>()->GetBool("isRunning"), c.running);
        EXPECT_NEAR(e->GetComponent<Animator>()->GetFloat("speed"), c.chaseSpeed, 0.05f);
        EXPECT_EQ(e->allowCheckAttack, c.act != DETECTPLAYER::RushIntoPlayer) << "a rusher does not attack";
        EXPECT_EQ(std::count(log.begin(), log.end(), "No set Alarm"), c.act == DETECTPLAYER::Alarm ? 1 : 0);
        Log::SetCapture({});
    }
}

// The hero is lost beyond dismissPlayerDistance, at once when it hides, and after standing
// dismissPlayerWhenStandSecond in IDLE; then dismissDetectPlayerAct sets the patrol speed
// and the enemy walks again.
TEST(SmartEnemyGrounded, DismissalByDistanceHidingAndStanding) {
    enum class Way { Distance, Hiding, Standing };
    struct Case {
        const char* name;
        Way way;
        DISMISSDETECTPLAYER act;
        float speedAfter;
    };
    for (const Case& c : {Case{"distance", Way::Distance, DISMISSDETECTPLAYER::WalkAndPatrol, 2},
                          Case{"hiding", Way::Hiding, DISMISSDETECTPLAYER::RunAndPatrol, 5},
                          Case{"standing", Way::Standing, DISMISSDETECTPLAYER::Stand, 0}}) {
        SCOPED_TRACE(c.name);
        EnemyScene level;
        SmartEnemyGrounded* e = AddWalker(level, {4, 0}, false);
        level.GiveEyes(*e);
        e->walkSpeed = 2;
        e->patrolLimitLeft = 10;
        e->dismissDetectPlayerAct = c.act;
        e->dismissPlayerWhenStandSecond = 5;
        if (c.way == Way::Standing) e->delayAttackWhenDetectPlayer = 8;  // noticing longer than it may stand
        level.Step();
        ASSERT_TRUE(e->isPlayerDetected);
        Player* hero = level.player();
        switch (c.way) {
            case Way::Distance:
                level.Run(1);
                ASSERT_TRUE(e->isPlayerDetected) << "within 10 units";
                level.PlacePlayer({X(*e) + 10.5f, 0});
                break;
            case Way::Hiding:
                level.Run(1);
                ASSERT_TRUE(hero->BeginSkillHide());
                break;
            case Way::Standing:
                level.PlacePlayer({6, 0});  // behind it, out of its sight
                level.Run(4.8f);
                ASSERT_TRUE(e->isPlayerDetected) << "not yet";
                EXPECT_EQ(X(*e), 4.f);
                level.Run(0.2f);
                break;
        }
        level.Step();
        EXPECT_FALSE(e->isPlayerDetected);
        EXPECT_EQ(e->moveSpeed, c.speedAfter);
        EXPECT_EQ(e->enemyState, ENEMYSTATE::WALK);
        const float lostAt = X(*e);
        level.Run(0.5f);
        EXPECT_EQ(std::fabs(X(*e) - lostAt) > 0.5f, c.speedAfter > 0) << "patrols again unless it stands";
    }
}

// Each attack type fires the component it names, once per its rate, through the clip's
// event; the other components on the same enemy stay quiet, and without the events only
// the bomber (which needs none) goes off. The enemy stands 4 units right of a target on the
// hero's layer; the hero stands 9 units away, out of every blast.
TEST(SmartEnemyGrounded, EachAttackFiresThroughItsEventOncePerRate) {
    struct Case {
        ATTACKTYPE type;
        int shots, blows, grenades, minions;
        bool blownUp;
    };
    const PrefabRef bullet = Template("prefabs/enemies/EnemyBullet.json");
    for (bool events : {true, false}) {
        for (const Case& c :
             {Case{ATTACKTYPE::RANGE, 3, 0, 0, 0, false}, Case{ATTACKTYPE::MELEE, 0, 3, 0, 0, false},
              Case{ATTACKTYPE::THROW, 0, 0, 4, 0, false}, Case{ATTACKTYPE::CALLMINION, 0, 0, 0, 2, false},
              Case{ATTACKTYPE::BOMBER, 0, 0, 0, 0, true}}) {
            SCOPED_TRACE(testing::Message() << EnumNames<ATTACKTYPE>::names[static_cast<int>(c.type)]
                                            << (events ? " with events" : " without events"));
            EnemyScene level;
            SpawnSystemHelper::PreloadObject(bullet, 4);
            level.PlacePlayer({-5, 0});
            GameObject* target = level.AddTarget({3.3f, 0.6f}, "Player");
            GameObject* minion = level.scene().CreateGameObject("Minion");
            minion->transform().SetPosition({0, 100});

            SmartEnemyGrounded* e = AddWalker(level, {4, 0}, false, events);
            GameObject* eye = level.GiveEyes(*e);
            e->attackType = c.type;
            e->walkSpeed = 0;  // holds its ground, so each attack meets the target where it is
            const LayerMask player = Layers::GetMask({"Player"});
            GameObject& o = e->gameObject();
            auto* gun = o.AddComponent<EnemyRangeAttack>();
            gun->bullet = bullet;
            gun->firePoint = eye;
            gun->allowAimPlayer = false;
            gun->shootingRate = 1;
            gun->damage = 1;
            auto* melee = o.AddComponent<EnemyMeleeAttack>();
            GameObject* blade = level.scene().CreateGameObject("Blade", &e->transform());
            blade->transform().SetLocalPosition({0.6f, 0.6f});
            melee->checkPoint = eye;
            melee->meleePoint = blade;
            melee->targetPlayer = player;
            melee->meleeDamage = 100;
            GameObject* weapon = level.scene().CreateGameObject("Weapon", &e->transform());
            melee->MeleeObj = weapon;
            auto* arm = o.AddComponent<EnemyThrowAttack>();
            arm->_Grenade = Template("prefabs/enemies/EnemyGrenade.json");
            arm->throwRate = 1;
            arm->makeDamage = 1;
            arm->radius = 0.5f;
            arm->targetPlayer = player;
            auto* caller = o.AddComponent<EnemyCallMinion>();
            caller->minion = PrefabRef{{}, minion};
            caller->layerAsGround = Layers::GetMask({"Ground"});
            caller->delayCallMin = caller->delayCallMax = 1;
            caller->numberMinionMax = 5;
            auto* bomber = o.AddComponent<EnemyBomberAttack>();
            bomber->enemyBomb = Template("prefabs/enemies/EnemyBomb.json");
            bomber->targetPlayer = player;
            bomber->damageMax = 1;
            bomber->damageRadius = 2;
            const Handle<SmartEnemyGrounded> alive = e;

            level.Step();
            ASSERT_TRUE(e->isPlayerDetected) << "it sees the target";
            EXPECT_EQ(weapon->activeSelf(), c.type == ATTACKTYPE::MELEE)
                << "the weapon shows on melee enemies only";
            const auto note = [&](const char* name, std::vector<Handle<GameObject>>& seen) {
                for (GameObject* g : level.scene().objects()) {
                    if (g->name() != name || !g->activeInHierarchy()) continue;
                    const Handle<GameObject> h = g;
                    if (std::find(seen.begin(), seen.end(), h) == seen.end()) seen.push_back(h);
                }
            };
            // Pooled shots and grenades come back as the same objects: count each activation.
            const auto countActivations = [&](const char* name, std::vector<Handle<GameObject>>& now,
                                              int& count) {
                std::vector<Handle<GameObject>> active;
                note(name, active);
                for (const Handle<GameObject>& h : active)
                    if (std::find(now.begin(), now.end(), h) == now.end()) ++count;
                now = active;
            };
            std::vector<Handle<GameObject>> shotsNow, grenadesNow;
            int shots = 0, grenades = 0;
            for (int f = 0; f < 210; ++f) {
                level.Step();
                countActivations("EnemyBullet", shotsNow, shots);
                countActivations("EnemyGrenade", grenadesNow, grenades);
            }
            const auto* hits = target->GetComponent<DamageProbe>();
            EXPECT_EQ(shots, events ? c.shots : 0);
            EXPECT_EQ(static_cast<int>(hits->total / 100), events ? c.blows : 0)
                << "a blow deals 100, the rest 1";
            EXPECT_EQ(grenades, events ? c.grenades : 0);
            // The summoner's list lives on the enemy's object, which a bomber's blast removes.
            const int minions = alive ? static_cast<int>(caller->listEnemy.size()) : 0;
            EXPECT_EQ(minions, events ? c.minions : 0);
            EXPECT_EQ(!alive, c.blownUp) << "the bomber is gone in its own blast";
        }
    }
}

// A shooter stands for its shot and, once the clip has fired it, walks on after the hero.
// One that aims from where it stands (AIMPLAYER) turns to the hero only to shoot; a frozen
// one cannot walk but still sees and shoots.
TEST(SmartEnemyGrounded, AShooterTurnsToShootAndWalksOnAfterTheShot) {
    struct Case {
        const char* name;
        STARTACTION start;
        bool facesHero;
        bool frozen;
        bool walks;
    };
    for (const Case& c : {Case{"walker", STARTACTION::PATROL, true, false, true},
                          Case{"aiming from its place", STARTACTION::AIMPLAYER, false, false, false},
                          Case{"frozen", STARTACTION::PATROL, true, true, false}}) {
        SCOPED_TRACE(c.name);
        EnemyScene level;
        const PrefabRef bullet = Template("prefabs/enemies/EnemyBullet.json");
        SpawnSystemHelper::PreloadObject(bullet, 2);
        SmartEnemyGrounded* e = AddWalker(level, {4, 0}, !c.facesHero);
        GameObject* eye = level.GiveEyes(*e);
        e->startAction = c.start;
        e->attackType = ATTACKTYPE::RANGE;
        e->hitBehavior = HITBEHAVIOR::ChasePlayer;
        auto* gun = e->gameObject().AddComponent<EnemyRangeAttack>();
        gun->bullet = bullet;
        gun->firePoint = eye;
        gun->allowAimPlayer = false;
        gun->shootingRate = 1;
        gun->damage = 1;
        level.Step();
        if (c.frozen) e->Freeze(nullptr);
        if (!c.facesHero) e->TakeDamage(1, Vec2{}, nullptr, Vec2{});  // a hit from behind: it knows
        ASSERT_TRUE(e->isPlayerDetected);
        level.Run(0.8f);
        EXPECT_EQ(e->isFacingRight(), !c.facesHero) << "no turn before the shot";
        ASSERT_TRUE(level.RunUntil([&] { return level.Count("EnemyBullet") > 0; }, 0.5f));
        EXPECT_FALSE(e->isFacingRight()) << "shoots at the hero on its left";
        EXPECT_LT(level.Find("EnemyBullet")->GetComponent<SimpleProjectile>()->Direction().x, 0.f);
        EXPECT_EQ(e->enemyState, ENEMYSTATE::WALK) << "the shot is out";
        EXPECT_TRUE(e->GetComponent<Animator>()->enabled());
        const float shotAt = X(*e);
        level.Run(0.3f);
        EXPECT_EQ(X(*e) < shotAt - 0.3f, c.walks);
    }
}

// An attack type without its component is named once, on the first frame; the enemy still
// sees and chases the hero and simply does not attack.
TEST(SmartEnemyGrounded, AMissingAttackComponentIsNamedOnce) {
    struct Case {
        ATTACKTYPE type;
        const char* component;
    };
    for (const Case& c :
         {Case{ATTACKTYPE::RANGE, "EnemyRangeAttack"}, Case{ATTACKTYPE::MELEE, "EnemyMeleeAttack"},
          Case{ATTACKTYPE::THROW, "EnemyThrowAttack"}, Case{ATTACKTYPE::CALLMINION, "EnemyCallMinion"},
          Case{ATTACKTYPE::BOMBER, "EnemyBomberAttack"}}) {
        SCOPED_TRACE(c.component);
        std::vector<std::string> errors;
        Log::SetCapture([&](LogLevel level, std::string_view t) {
            if (level == LogLevel::Error) errors.emplace_back(t);
        });
        EnemyScene level;
        SmartEnemyGrounded* e = AddWalker(level, {4, 0}, false);
        level.GiveEyes(*e);
        e->attackType = c.type;
        level.Run(2);
        Log::SetCapture({});
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(std::string("needs an ") + c.component), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("'Smart'"), std::string::npos) << "names the object";
        EXPECT_TRUE(e->isPlayerDetected);
        EXPECT_LT(X(*e), 2.f) << "chases all the same";
    }
}

// A flyer and a swimmer chasing the hero steer straight to the point chasingOffset beside
// the hero on their own side, and may attack only once there; a swimmer stays under
// waterLimitUp even when that point is above it.
TEST(SmartEnemyGrounded, FlyersAndSwimmersCloseInOnThePointBesideTheHero) {
    struct Case {
        const char* name;
        ENEMYTYPE type;
        Vec2 start;
        Vec2 hero;
        Vec2 point;  // where it ends
    };
    for (const Case& c :
         {Case{"flyer from the right", ENEMYTYPE::FLY, {16, 5}, {10, 0}, {11.2f, 1}},
          Case{"flyer from the left", ENEMYTYPE::FLY, {5, 3}, {10, 0}, {8.8f, 1}},
          Case{"swimmer", ENEMYTYPE::INWATER, {14, 2}, {10, 0}, {11.2f, 1}},
          Case{"swimmer under the surface", ENEMYTYPE::INWATER, {14, 1}, {10, 3}, {11.2f, 3}}}) {
        SCOPED_TRACE(c.name);
        EnemyScene level;
        GameObject* pool = level.scene().CreateGameObject("Pool");
        pool->SetLayer(Layers::NameToLayer("Water"));
        pool->transform().SetPosition({10, 2});
        auto* water = pool->AddComponent<BoxCollider2D>();
        water->size = {14, 4};
        water->isTrigger = true;
        if (c.hero.y > 0) level.Ground({10, c.hero.y - 0.5f}, {1, 1});
        level.PlacePlayer(c.hero);
        SmartEnemyGrounded* e = AddWalker(level, c.start, c.start.x < c.hero.x);
        e->enemyType = c.type;
        e->waterLayer = Layers::GetMask({"Water"});
        e->gravity = 0;  // a swimmer floats
        e->startAction = STARTACTION::CHASING;
        e->delayAttackWhenDetectPlayer = 0;
        level.Step(3);
        EXPECT_FALSE(e->allowCheckAttack) << "too far from its point to attack";
        level.Run(4);
        const Vec2 at = e->transform().position();
        EXPECT_NEAR(at.x, c.point.x, 0.1f);
        EXPECT_NEAR(at.y, c.point.y, 0.1f);
        EXPECT_TRUE(e->allowCheckAttack);
        if (c.type == ENEMYTYPE::INWATER) EXPECT_LE(at.y, e->waterLimitUp + 0.06f);
    }
}

// While the hero is not playing, the level is not in play or the hero's skill A runs,
// no enemy moves; skill A also halts the living's animation but not a body's.
TEST(SmartEnemyGrounded, NothingMovesWhileTheHeroIsNotPlaying) {
    enum class Hold { HeroPaused, LevelWaiting, SkillA };
    for (Hold hold : {Hold::HeroPaused, Hold::LevelWaiting, Hold::SkillA}) {
        SCOPED_TRACE(static_cast<int>(hold));
        EnemyScene level;
        level.PlacePlayer({0, 0});
        SmartEnemyGrounded* walker = AddWalker(level, {10, 0});
        walker->patrolLimitRight = 20;
        SmartEnemyGrounded* flyer = AddWalker(level, {6, 5}, false);
        flyer->enemyType = ENEMYTYPE::FLY;
        flyer->startAction = STARTACTION::CHASING;
        SmartEnemyGrounded* body = AddWalker(level, {-10, 0});
        level.Step();
        body->TakeDamage(500, Vec2{}, nullptr, Vec2{});
        level.Run(0.3f);
        Player* hero = level.player();
        if (hold == Hold::HeroPaused) hero->PausePlayer(true);
        if (hold == Hold::LevelWaiting) level.game().State = GameManager::GameState::Waiting;
        if (hold == Hold::SkillA) hero->isSkillAWorking = true;
        level.Step();
        const Vec2 w = walker->transform().position(), f = flyer->transform().position();
        level.Run(1);
        EXPECT_EQ(walker->transform().position(), w);
        EXPECT_EQ(flyer->transform().position(), f);
        EXPECT_EQ(walker->GetComponent<Animator>()->enabled(), hold != Hold::SkillA);
        EXPECT_TRUE(body->GetComponent<Animator>()->enabled()) << "a body keeps its animation";

        hero->PausePlayer(false);
        level.game().State = GameManager::GameState::Playing;
        hero->isSkillAWorking = false;
        level.Run(0.3f);
        EXPECT_GT(X(*walker), w.x + 0.3f) << "walks on";
        EXPECT_LT(X(*flyer), f.x - 0.3f) << "flies on";
    }
}

// The hero's game over (IGameOver) stops every enemy where it is (IDLE, or WALK with
// PLAYERDIEBEHAVIOR EATING) and hits no longer stun it; the continue (IOnRespawn) takes the
// dead out and brings the living back with the hero forgotten, walking again once the level
// is back in play.
TEST(SmartEnemyGrounded, GameOverAndContinue) {
    EnemyScene level;
    level.PlacePlayer({0, 0});
    SmartEnemyGrounded* walker = AddWalker(level, {10, 0});
    walker->patrolLimitRight = 20;
    walker->playerDieBehavior = PLAYERDIEBEHAVIOR::EATING;
    SmartEnemyGrounded* chaser = AddWalker(level, {5, 0}, false);
    chaser->startAction = STARTACTION::CHASING;
    chaser->detectPlayerAct = DETECTPLAYER::RunAndCheckAttack;
    chaser->patrolLimitLeft = 10;
    SmartEnemyGrounded* body = AddWalker(level, {-10, 0});
    level.Step();
    body->TakeDamage(500, Vec2{}, nullptr, Vec2{});
    level.Run(0.3f);
    ASSERT_TRUE(chaser->isPlayerDetected);

    level.game().GameOver(true);
    level.Step();
    const float w = X(*walker), c = X(*chaser);
    chaser->TakeDamage(10, Vec2{5, 0}, nullptr, Vec2{});
    EXPECT_FALSE(chaser->isSocking) << "no reel-back out of play";
    EXPECT_FALSE(chaser->GetComponent<Animator>()->GetBool("hit"));
    level.Run(1);
    EXPECT_EQ(X(*walker), w);
    EXPECT_EQ(X(*chaser), c);
    EXPECT_EQ(walker->enemyState, ENEMYSTATE::WALK);
    EXPECT_EQ(chaser->enemyState, ENEMYSTATE::IDLE);

    level.game().Continue();
    level.Step();
    EXPECT_TRUE(chaser->isPlaying);
    EXPECT_FALSE(chaser->isPlayerDetected);
    EXPECT_EQ(chaser->enemyState, ENEMYSTATE::WALK);
    EXPECT_EQ(chaser->moveSpeed, chaser->walkSpeed) << "patrols at walking speed";
    EXPECT_FALSE(body->gameObject().activeSelf());
    level.Run(1.3f);
    EXPECT_EQ(X(*walker), w) << "still waiting for the level to be in play";
    level.Run(0.7f);
    EXPECT_GT(X(*walker), w + 0.5f);
    EXPECT_LT(X(*chaser), c - 0.5f) << "patrols on the way it faces";
}

// A hit stuns for sockingTime and nudges the body by one frame of the hit's force in the
// hero's facing; a knock-back stuns for timeShocking too, and the shorter stun ends first.
TEST(SmartEnemyGrounded, AHitReelsTheEnemyBack) {
    for (HITBEHAVIOR behavior : {HITBEHAVIOR::NONE, HITBEHAVIOR::CANKNOCKBACK}) {
        SCOPED_TRACE(static_cast<int>(behavior));
        EnemyScene level;
        level.PlacePlayer({0, 0});
        SmartEnemyGrounded* e = AddWalker(level, {10, 0});
        e->patrolLimitRight = 20;
        e->hitBehavior = behavior;
        level.Run(0.5f);
        const float before = X(*e);
        e->TakeDamage(10, Vec2{6, 0}, nullptr, Vec2{});
        EXPECT_TRUE(e->isSocking);
        // One frame of the force per stun (a knock-back stuns twice), the way the hero faces.
        const int stuns = behavior == HITBEHAVIOR::CANKNOCKBACK ? 2 : 1;
        EXPECT_NEAR(X(*e) - before, stuns * 6 / 60.f, 1e-4f);
        EXPECT_TRUE(e->GetComponent<Animator>()->GetBool("hit"));
        level.Step();
        const float stunned = X(*e);
        level.Run(0.4f);
        EXPECT_EQ(X(*e), stunned);
        EXPECT_TRUE(e->isSocking);
        level.Run(0.2f);
        EXPECT_FALSE(e->isSocking) << "sockingTime 0.5 s, shorter than timeShocking";
        level.Run(0.3f);
        EXPECT_GT(X(*e), stunned + 0.3f);
    }
}

// The three deaths: a plain one leaves the body where it fell with its boxes off; FALLOUT
// pops it up and drops it through the floor; a frozen enemy shatters and its object goes.
// A body that burns to death after a hit stays down (the end of the stun does not bring it
// back into play) and goes when the fire is out.
TEST(SmartEnemyGrounded, TheThreeDeaths) {
    struct Case {
        const char* name;
        DIEBEHAVIOR die;
        ENEMYEFFECT effect;
        bool objectStays;
        bool fallsThrough;
        bool bodyLasts;
    };
    for (const Case& c :
         {Case{"normal", DIEBEHAVIOR::NORMAL, ENEMYEFFECT::NONE, true, false, true},
          Case{"fallout", DIEBEHAVIOR::FALLOUT, ENEMYEFFECT::NONE, true, true, true},
          Case{"frozen", DIEBEHAVIOR::NORMAL, ENEMYEFFECT::FREEZE, false, false, true},
          Case{"burned after a hit", DIEBEHAVIOR::NORMAL, ENEMYEFFECT::BURNING, true, false, false}}) {
        SCOPED_TRACE(c.name);
        EnemyScene level;
        SmartEnemyGrounded* e = AddWalker(level, {10, 0});
        e->dieBehavior = c.die;
        level.Run(0.2f);
        const Handle<SmartEnemyGrounded> h = e;
        if (c.effect == ENEMYEFFECT::FREEZE) e->Freeze(nullptr);
        if (c.effect == ENEMYEFFECT::BURNING) {
            e->TakeDamage(10, Vec2{}, nullptr, Vec2{});
            ASSERT_TRUE(e->isSocking);
            e->Burning(500, nullptr);
            level.Step();
        } else {
            e->TakeDamage(500, Vec2{}, nullptr, Vec2{});
            if (c.objectStays) EXPECT_TRUE(e->GetComponent<Animator>()->GetBool("die"));
        }
        EXPECT_TRUE(e->isDead);
        EXPECT_FALSE(e->GetComponent<BoxCollider2D>()->enabled());
        EXPECT_EQ(e->gameObject().activeSelf(), c.objectStays);
        const float x = X(*e);
        level.Run(0.9f);
        EXPECT_EQ(X(*e), x) << "a body does not walk";
        EXPECT_FALSE(e->isPlaying);
        EXPECT_EQ(e->transform().position().y < -2, c.fallsThrough);
        level.Run(0.2f);
        EXPECT_EQ(static_cast<bool>(h), c.bodyLasts);
    }
}

// A parachutist falls at parachuteSpeedPercent of its speed, compounded every frame, faces
// the hero on the way down, and closes the parachute on the frame it lands.
TEST(SmartEnemyGrounded, AParachuteSlowsTheFallAndClosesOnLanding) {
    EnemyScene level;
    level.PlacePlayer({0, 0});
    SmartEnemyGrounded* e = AddWalker(level, {6, 0.5f});
    e->startBehavior = STARTBEHAVIOR::PARACHUTE;
    GameObject* chute = level.scene().CreateGameObject("Chute", &e->transform());
    e->parachuteObj = chute;
    level.Step();
    EXPECT_TRUE(e->isParachute);
    EXPECT_TRUE(chute->activeSelf());
    level.Run(1);
    // v = (v - g dt) p each frame tends to -g dt p / (1 - p): 0.146 units/s with the defaults.
    EXPECT_NEAR(e->velocity.y, -35 / 60.f * 0.2f / 0.8f, 1e-3f);
    EXPECT_FALSE(e->isFacingRight()) << "turned to the hero";
    EXPECT_TRUE(level.RunUntil([&] { return !e->isParachute; }, 5));
    EXPECT_NEAR(e->transform().position().y, 0, 0.02f);
    EXPECT_FALSE(chute->activeSelf());
}

}  // namespace
}  // namespace ms
