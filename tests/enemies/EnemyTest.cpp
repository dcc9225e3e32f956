#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "core/IListener.h"
#include "enemies/EnemyBomberAttack.h"
#include "enemies/EnemyScene.h"
#include "enemies/HealthBarEnemyNew.h"
#include "level/ShakingHelper.h"
#include "mechanics/Controller2D.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/app/Trace.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"

namespace ms {
namespace {

using test::EnemyScene;
using test::ProbeEnemy;
using test::Template;

// The parameters the enemy base fires, so a test can read them back.
void GiveEnemyParameters(Enemy& e) {
    const nlohmann::json j = {
        {"parameters",
         {{{"name", "spawn"}, {"type", "trigger"}},
          {{"name", "rushIntoPlayer"}, {"type", "trigger"}},
          {{"name", "eating"}, {"type", "bool"}},
          {{"name", "active_shield"}, {"type", "bool"}}}},
        {"states", {{{"name", "idle"}, {"clip", {{"frames", {"art/effects/hit_spark_0.svg"}}}}}}},
        {"defaultState", "idle"}};
    e.GetComponent<Animator>()->UseController(AnimatorController::FromJson(j, "test/enemy.controller.json"));
}

void StartEffect(Enemy& e, ENEMYEFFECT effect, float damage) {
    if (effect == ENEMYEFFECT::FREEZE) e.Freeze(nullptr);
    if (effect == ENEMYEFFECT::BURNING) e.Burning(damage, nullptr);
    if (effect == ENEMYEFFECT::SHOKING) e.Shoking(damage, nullptr);
}

struct LogLines {
    std::vector<std::string> lines;
    LogLines() {
        Log::SetCapture([this](LogLevel, std::string_view t) { lines.emplace_back(t); });
    }
    ~LogLines() { Log::SetCapture({}); }
    bool Has(const std::string& text) const {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

// Health is whole hit points: a hit is truncated toward zero, death comes below 1, and the
// bar follows the fraction. The int entry (the contract's) and the float entry agree.
TEST(Enemy, DamageIsWholeHitPointsAndKillsBelowOne) {
    struct Case {
        float damage;
        int healthLeft;
        bool dead;
    };
    for (const Case& c :
         {Case{0.9f, 100, false}, Case{99, 1, false}, Case{99.9f, 1, false}, Case{100, 0, true},
          Case{250, -150, true}, Case{2147483648.0f, -2147483547, true}}) {
        for (bool intEntry : {false, true}) {
            // Only whole damage that an int holds goes through the int entry (the test's own
            // cast of a larger float would be undefined).
            if (intEntry && c.damage > 1e9f) continue;
            if (intEntry && c.damage != static_cast<float>(static_cast<int>(c.damage))) continue;
            SCOPED_TRACE(testing::Message() << "damage " << c.damage << (intEntry ? " (int)" : " (float)"));
            EnemyScene level;
            ProbeEnemy* e = level.AddEnemy({4, 0});
            e->hitBehavior = HITBEHAVIOR::NONE;
            level.Step();
            if (intEntry)
                e->TakeDamage(static_cast<int>(c.damage), Vec2{}, nullptr, Vec2{});
            else
                e->TakeDamage(c.damage, Vec2{}, nullptr, Vec2{4, 0.5f}, BulletFeature::Normal);
            EXPECT_EQ(e->currentHealth, c.healthLeft);
            EXPECT_EQ(e->isDead, c.dead);
            EXPECT_EQ(e->enemyState == ENEMYSTATE::DEATH, c.dead);
            EXPECT_EQ(e->isPlaying, !c.dead);
        }
    }
}

// Three ways of dying. NORMAL and FALLOUT run the death and leave the body; FALLOUT first
// pops it up with the motor's collisions off. BLOWUP, a bomber, or any explosive hit
// destroys the object at once with one explosion and no death.
TEST(Enemy, EachWayOfDying) {
    struct Case {
        const char* name;
        DIEBEHAVIOR die;
        ATTACKTYPE attack;
        BulletFeature bullet;
        bool bodyStays;
    };
    for (const Case& c :
         {Case{"normal", DIEBEHAVIOR::NORMAL, ATTACKTYPE::RANGE, BulletFeature::Normal, true},
          Case{"fallout", DIEBEHAVIOR::FALLOUT, ATTACKTYPE::RANGE, BulletFeature::Normal, true},
          Case{"blowup", DIEBEHAVIOR::BLOWUP, ATTACKTYPE::RANGE, BulletFeature::Normal, false},
          Case{"bomber", DIEBEHAVIOR::NORMAL, ATTACKTYPE::BOMBER, BulletFeature::Normal, false},
          Case{"explosive hit", DIEBEHAVIOR::NORMAL, ATTACKTYPE::MELEE, BulletFeature::Explosion, false}}) {
        SCOPED_TRACE(c.name);
        EnemyScene level;
        ProbeEnemy* e = level.AddEnemy({4, 0});
        e->dieBehavior = c.die;
        e->attackType = c.attack;
        e->explosionFX = {Template("prefabs/core/ExplosionEffect.json")};
        if (c.attack == ATTACKTYPE::BOMBER) {
            // Its bomb goes off too (the bomb's blast shows one more explosion).
            auto* bomber = e->gameObject().AddComponent<EnemyBomberAttack>();
            bomber->enemyBomb = Template("prefabs/enemies/EnemyBomb.json");
            e->bomberAttack = bomber;
        }
        level.Step();
        const Handle<ProbeEnemy> h = e;
        e->TakeDamage(100.f, Vec2{}, nullptr, Vec2{4, 0.5f}, c.bullet);
        EXPECT_TRUE(e->isDead);
        // A second hit the same frame (a blast reaching the body twice) changes nothing.
        e->TakeDamage(100.f, Vec2{}, nullptr, Vec2{4, 0.5f}, c.bullet);
        EXPECT_EQ(e->currentHealth, 0);
        const bool died = e->enemyState == ENEMYSTATE::DEATH;
        EXPECT_EQ(died, c.bodyStays) << "Die() runs only when the body stays";
        if (c.die == DIEBEHAVIOR::FALLOUT) {
            EXPECT_EQ(e->velocity.y, 8.f);
            EXPECT_FALSE(e->GetComponent<Controller2D>()->HandlePhysic);
            EXPECT_EQ(e->calls, std::vector<std::string>{"Parachute(closed)"});
        }
        level.Step();
        EXPECT_EQ(static_cast<bool>(h), c.bodyStays);
        EXPECT_EQ(level.Count("ExplosionEffect"), c.bodyStays ? 0 : c.attack == ATTACKTYPE::BOMBER ? 2 : 1);
    }
}

// The bar is invisible until the first damage, shows the fraction for showTime (1 s), fades
// out over hideSpeed (0.5 s), shows again on the next hit, and goes with the last point.
TEST(Enemy, TheHealthBarShowsOnDamageAndFades) {
    EnemyScene level;
    ProbeEnemy* e = level.AddEnemy({4, 0});
    e->hitBehavior = HITBEHAVIOR::NONE;
    level.Step();
    HealthBarEnemyNew* bar = e->healthBar.Get();
    ASSERT_NE(bar, nullptr) << "made from the resource \"HealthBar\"";
    SpriteRenderer* fill = bar->barImage.Get();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->color.a, 0.f);
    EXPECT_EQ(bar->backgroundImage->color.a, 0.f);

    e->TakeDamage(25, Vec2{}, nullptr, Vec2{});
    EXPECT_EQ(fill->color.a, bar->oriBarImage.a);
    EXPECT_GT(fill->color.a, 0.f);
    EXPECT_FLOAT_EQ(bar->healthBar->transform().localScale().x, 0.75f);
    level.Step();
    EXPECT_NEAR(bar->transform().position().x, 4, 1e-4f) << "over the enemy";
    EXPECT_NEAR(bar->transform().position().y, 1.5f, 1e-4f);
    level.Run(0.95f);
    EXPECT_EQ(fill->color.a, bar->oriBarImage.a) << "still fully shown before showTime";
    level.Run(0.3f);
    EXPECT_GT(fill->color.a, 0.f) << "fading";
    EXPECT_LT(fill->color.a, bar->oriBarImage.a);
    level.Run(0.35f);
    EXPECT_EQ(fill->color.a, 0.f);
    EXPECT_EQ(bar->backgroundImage->color.a, 0.f);

    e->TakeDamage(25, Vec2{}, nullptr, Vec2{});
    EXPECT_EQ(fill->color.a, bar->oriBarImage.a) << "shown again";
    EXPECT_FLOAT_EQ(bar->healthBar->transform().localScale().x, 0.5f);
    const Handle<HealthBarEnemyNew> h = bar;
    e->TakeDamage(50, Vec2{}, nullptr, Vec2{});
    level.Step();
    EXPECT_FALSE(h) << "gone at 0";
}

// Freeze holds timeFreeze - 1 s (4), burn timeBurn - 1 s (1), shock timeShocking (2); the
// freeze halts the animation, the shock shakes the body, and each ends by itself.
TEST(Enemy, EffectsLastTheirTimesAndEnd) {
    struct Case {
        const char* name;
        ENEMYEFFECT effect;
        float lasts;
    };
    for (const Case& c : {Case{"freeze", ENEMYEFFECT::FREEZE, 4}, Case{"burn", ENEMYEFFECT::BURNING, 1},
                          Case{"shock", ENEMYEFFECT::SHOKING, 2}}) {
        SCOPED_TRACE(c.name);
        EnemyScene level;
        ProbeEnemy* e = level.AddEnemy({4, 0});
        auto* body = level.scene().CreateGameObject("Body", &e->transform())->AddComponent<SpriteRenderer>();
        level.Step();
        const Vec2 home = e->transform().position();
        StartEffect(*e, c.effect, 0.5f);
        level.Step();
        EXPECT_FALSE(body->materialTint == Color::White()) << "the effect shows";
        EXPECT_EQ(e->enemyEffect, c.effect);
        EXPECT_EQ(e->GetComponent<Animator>()->enabled(), c.effect != ENEMYEFFECT::FREEZE);
        ShakingHelper* shaker = e->GetComponent<ShakingHelper>();
        EXPECT_EQ(shaker->enabled(), c.effect == ENEMYEFFECT::SHOKING);
        EXPECT_EQ(shaker->Shaking, c.effect == ENEMYEFFECT::SHOKING);
        level.Run(c.lasts - 0.1f);
        EXPECT_EQ(e->enemyEffect, c.effect) << "still on just before its end";
        level.Run(0.2f);
        EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::NONE);
        EXPECT_TRUE(body->materialTint == Color::White());
        EXPECT_TRUE(e->GetComponent<Animator>()->enabled());
        EXPECT_FALSE(shaker->enabled());
        EXPECT_EQ(e->transform().position().x, home.x) << "the shake leaves the body where it was";
        EXPECT_EQ(e->transform().position().y, home.y);
        EXPECT_EQ(e->currentHealth, 100) << "half a point a frame takes nothing";
    }
}

// Burn and shock damage come every frame as whole points; a body that burned to death goes
// when the fire is out.
TEST(Enemy, BurningHurtsEveryFrameAndABurnedBodyGoesWhenTheFireIsOut) {
    EnemyScene level;
    ProbeEnemy* e = level.AddEnemy({4, 0});
    e->health = 50;
    level.Step();
    const Handle<ProbeEnemy> h = e;
    e->Burning(2.7f, nullptr);
    level.Step(10);
    EXPECT_EQ(e->currentHealth, 30) << "2 points a frame";
    level.Step(20);
    EXPECT_TRUE(e->isDead);
    EXPECT_EQ(e->enemyState, ENEMYSTATE::DEATH);
    EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::BURNING);
    level.Run(0.6f);
    EXPECT_FALSE(h) << "destroyed at the end of the burn";
}

// A new effect first resolves the current one; a second start of the running one is
// ignored and does not extend it; the end routines look only at the effect.
TEST(Enemy, EffectsResolveEachOther) {
    struct Case {
        const char* name;
        ENEMYEFFECT first;
        ENEMYEFFECT second;
        bool allowSecond;
        ENEMYEFFECT after;
    };
    for (const Case& c :
         {Case{"freeze on burn", ENEMYEFFECT::BURNING, ENEMYEFFECT::FREEZE, true, ENEMYEFFECT::FREEZE},
          Case{"freeze refused on burn", ENEMYEFFECT::BURNING, ENEMYEFFECT::FREEZE, false, ENEMYEFFECT::NONE},
          Case{"burn on freeze", ENEMYEFFECT::FREEZE, ENEMYEFFECT::BURNING, true, ENEMYEFFECT::BURNING},
          Case{"burn on shock", ENEMYEFFECT::SHOKING, ENEMYEFFECT::BURNING, true, ENEMYEFFECT::BURNING},
          Case{"shock on freeze", ENEMYEFFECT::FREEZE, ENEMYEFFECT::SHOKING, true, ENEMYEFFECT::SHOKING},
          Case{"freeze on freeze", ENEMYEFFECT::FREEZE, ENEMYEFFECT::FREEZE, true, ENEMYEFFECT::FREEZE},
          Case{"shock on shock", ENEMYEFFECT::SHOKING, ENEMYEFFECT::SHOKING, true, ENEMYEFFECT::SHOKING}}) {
        SCOPED_TRACE(c.name);
        EnemyScene level;
        ProbeEnemy* e = level.AddEnemy({4, 0});
        level.Step();
        StartEffect(*e, c.first, 0);
        level.Run(0.5f);
        e->canBeFreeze = e->canBeBurn = e->canBeShock = c.allowSecond;
        StartEffect(*e, c.second, 0);
        EXPECT_EQ(e->enemyEffect, c.after);
        EXPECT_EQ(e->GetComponent<Animator>()->enabled(), c.after != ENEMYEFFECT::FREEZE);
        EXPECT_EQ(e->GetComponent<ShakingHelper>()->enabled(), c.after == ENEMYEFFECT::SHOKING);
    }
    // The same effect twice ends when the first would: a 4 s freeze restarted after 3 s
    // is over 1 s later.
    EnemyScene level;
    ProbeEnemy* e = level.AddEnemy({4, 0});
    level.Step();
    e->Freeze(nullptr);
    level.Run(3);
    e->Freeze(nullptr);
    level.Run(1.1f);
    EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::NONE);
    // Freeze, burn, freeze again within 4 s: the first freeze's end ends the second early.
    e->Freeze(nullptr);
    level.Run(1);
    e->Burning(0, nullptr);
    level.Run(1.5f);
    e->Freeze(nullptr);
    ASSERT_EQ(e->enemyEffect, ENEMYEFFECT::FREEZE);
    level.Run(1.6f);
    EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::NONE) << "4 s after the first freeze";
}

// The reaction to a hit that does not kill: a chase, a knock-back only with CANKNOCKBACK,
// the shield (with one error line when it has none), or nothing.
TEST(Enemy, HitReactions) {
    struct Case {
        HITBEHAVIOR behavior;
        bool withShield;
        bool detects;
        bool knocksBack;
        bool shieldUp;
    };
    for (const Case& c : {Case{HITBEHAVIOR::ChasePlayer, false, true, false, false},
                          Case{HITBEHAVIOR::NONE, false, false, false, false},
                          Case{HITBEHAVIOR::CANKNOCKBACK, false, false, true, false},
                          Case{HITBEHAVIOR::ACTIVE_SHIELD, true, false, false, true},
                          Case{HITBEHAVIOR::ACTIVE_SHIELD, false, false, false, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "behaviour " << static_cast<int>(c.behavior) << " shield " << c.withShield);
        EnemyScene level;
        LogLines log;
        ProbeEnemy* e = level.AddEnemy({4, 0});
        GiveEnemyParameters(*e);
        e->hitBehavior = c.behavior;
        GameObject* shield = nullptr;
        if (c.withShield) {
            shield = level.scene().CreateGameObject("Shield", &e->transform());
            shield->SetActive(false);
            e->shieldObj = shield;
        }
        level.Step();
        e->TakeDamage(10, Vec2{3, 2}, nullptr, Vec2{});
        EXPECT_EQ(e->isPlayerDetected, c.detects);
        EXPECT_EQ(!e->calls.empty() && e->calls[0] == "KnockBack(3,2)", c.knocksBack);
        EXPECT_EQ(e->GetComponent<Animator>()->GetBool("active_shield"), c.shieldUp);
        if (shield) EXPECT_TRUE(shield->activeSelf());
        EXPECT_EQ(log.Has("This character need the Shield collider! Enemy"),
                  c.behavior == HITBEHAVIOR::ACTIVE_SHIELD && !c.withShield);
    }
}

// Detection waits its delay in IDLE with the icon shown; a second call starts nothing new;
// a rush aims at the player and ends with the object 2 s later; an attack started during the
// delay cancels the rush.
TEST(Enemy, DetectionDelayAndTheRush) {
    {
        EnemyScene level;
        level.PlacePlayer({0, 0});
        ProbeEnemy* e = level.AddEnemy({4, 0});
        GiveEnemyParameters(*e);
        e->detectPlayerAct = DETECTPLAYER::RushIntoPlayer;
        GameObject* icon = level.scene().CreateGameObject("Icon", &e->transform());
        e->warningIconDetectPlayer = icon;
        level.Step();
        EXPECT_FALSE(icon->activeSelf());
        const Handle<ProbeEnemy> h = e;
        e->DetectPlayer(0.5f);
        level.Run(0.3f);
        e->DetectPlayer(0);  // ignored: already detected
        EXPECT_EQ(e->enemyState, ENEMYSTATE::IDLE);
        EXPECT_TRUE(icon->activeSelf());
        level.Run(0.3f);
        EXPECT_FALSE(icon->activeSelf());
        EXPECT_EQ(e->enemyState, ENEMYSTATE::RUSHINTOPLAYER);
        EXPECT_FALSE(e->isFacingRight()) << "turned to the player on its left";
        EXPECT_NEAR(e->rushIntoPlayerPoint.y, level.player()->transform().position().y + 0.5f, 1e-4f);
        EXPECT_LT(e->rushIntoPlayerDirection.x, -0.9f);
        EXPECT_NEAR(e->rushIntoPlayerDirection.Length(), 1, 1e-4f);
        const Handle<HealthBarEnemyNew> bar = e->healthBar;
        level.Run(1.7f);  // the rush began about 0.1 s ago
        EXPECT_TRUE(h);
        level.Run(0.4f);
        EXPECT_FALSE(h) << "2 s after the rush began";
        level.Step();
        EXPECT_FALSE(bar) << "its bar went with it";
    }
    EnemyScene level;
    ProbeEnemy* e = level.AddEnemy({4, 0});
    e->detectPlayerAct = DETECTPLAYER::RushIntoPlayer;
    level.Step();
    e->DetectPlayer(0.5f);
    e->SetEnemyState(ENEMYSTATE::ATTACK);
    level.Run(0.6f);
    EXPECT_EQ(e->enemyState, ENEMYSTATE::ATTACK) << "no rush out of an attack";
}

// Start behaviours: a burrowing spawn waits spawnDelay, a jump-up leaves with
// jumpShowUpForce, a parachute opens, an eating enemy eats; AIMPLAYER stands and looks.
TEST(Enemy, StartBehaviours) {
    EnemyScene level;
    ProbeEnemy* burrow = level.AddEnemy({2, 0});
    burrow->startBehavior = STARTBEHAVIOR::BURROWUP;
    ProbeEnemy* jump = level.AddEnemy({4, 0});
    jump->startBehavior = STARTBEHAVIOR::JUMPUP;
    ProbeEnemy* chute = level.AddEnemy({6, 0});
    chute->startBehavior = STARTBEHAVIOR::PARACHUTE;
    ProbeEnemy* eat = level.AddEnemy({8, 0});
    eat->startBehavior = STARTBEHAVIOR::EATING;
    ProbeEnemy* aim = level.AddEnemy({10, 0});
    aim->startAction = STARTACTION::AIMPLAYER;
    GiveEnemyParameters(*eat);
    level.Step();
    EXPECT_EQ(burrow->enemyState, ENEMYSTATE::SPAWNING);
    EXPECT_EQ(jump->enemyState, ENEMYSTATE::WALK);
    EXPECT_EQ(jump->velocity.y, 10.f);
    EXPECT_EQ(chute->calls, std::vector<std::string>{"Parachute(open)"});
    EXPECT_EQ(eat->enemyState, ENEMYSTATE::EATING);
    EXPECT_TRUE(eat->GetComponent<Animator>()->GetBool("eating"));
    EXPECT_TRUE(aim->allowLookAtPlayer);
    EXPECT_EQ(aim->moveSpeed, 0.f);
    EXPECT_FLOAT_EQ(aim->_patrolLimitLeft, 8);
    EXPECT_FLOAT_EQ(aim->_patrolLimitRight, 13);
    level.Run(0.9f);
    EXPECT_EQ(burrow->enemyState, ENEMYSTATE::SPAWNING);
    level.Run(0.2f);
    EXPECT_EQ(burrow->enemyState, ENEMYSTATE::WALK);
}

// The hero's game over stops every enemy (IDLE, or WALK for PLAYERDIEBEHAVIOR EATING) but an
// eating one keeps eating; a continue brings the living back in WALK with the player
// forgotten and takes the dead out. An eating enemy changes state only while in play.
TEST(Enemy, GameOverAndContinue) {
    EnemyScene level;
    ProbeEnemy* idle = level.AddEnemy({2, 0});
    ProbeEnemy* walker = level.AddEnemy({4, 0});
    walker->playerDieBehavior = PLAYERDIEBEHAVIOR::EATING;
    ProbeEnemy* eater = level.AddEnemy({6, 0});
    eater->startBehavior = STARTBEHAVIOR::EATING;
    ProbeEnemy* dead = level.AddEnemy({8, 0});
    level.Step();
    idle->DetectPlayer(0);
    level.Step(2);
    dead->TakeDamage(500, Vec2{}, nullptr, Vec2{});

    IListener::Broadcast(level.scene(), IListener::Event::IGameOver);
    EXPECT_FALSE(idle->isPlaying);
    EXPECT_EQ(idle->enemyState, ENEMYSTATE::IDLE);
    EXPECT_EQ(walker->enemyState, ENEMYSTATE::WALK);
    EXPECT_EQ(eater->enemyState, ENEMYSTATE::EATING);
    EXPECT_FALSE(eater->isPlaying);

    level.game().State = GameManager::GameState::Waiting;
    eater->SetEnemyState(ENEMYSTATE::WALK);
    EXPECT_EQ(eater->enemyState, ENEMYSTATE::EATING) << "keeps eating out of play";
    IListener::Broadcast(level.scene(), IListener::Event::IOnRespawn);
    EXPECT_TRUE(idle->isPlaying);
    EXPECT_EQ(idle->enemyState, ENEMYSTATE::WALK);
    EXPECT_FALSE(idle->isPlayerDetected);
    EXPECT_EQ(eater->enemyState, ENEMYSTATE::EATING);
    EXPECT_FALSE(dead->gameObject().activeSelf()) << "the dead are taken out";
    level.game().State = GameManager::GameState::Playing;
    eater->SetEnemyState(ENEMYSTATE::WALK);
    EXPECT_EQ(eater->enemyState, ENEMYSTATE::WALK);
}

// A swimmer keeps 1 unit below the top of its water zone, and one outside water says where
// it should be; a flyer has no gravity and passes through the level.
TEST(Enemy, WaterAndAirEnemies) {
    EnemyScene level;
    LogLines log;
    GameObject* pool = level.scene().CreateGameObject("Pool");
    pool->SetLayer(Layers::NameToLayer("Water"));
    pool->transform().SetPosition({10, 2});
    auto* water = pool->AddComponent<BoxCollider2D>();
    water->size = {6, 4};
    water->isTrigger = true;
    ProbeEnemy* fish = level.AddEnemy({10, 1}, "Fish");
    ProbeEnemy* stray = level.AddEnemy({4, 3}, "Stray");
    for (ProbeEnemy* f : {fish, stray}) {
        f->enemyType = ENEMYTYPE::INWATER;
        f->waterLayer = Layers::GetMask({"Water"});
    }
    ProbeEnemy* bird = level.AddEnemy({6, 4}, "Bird");
    bird->enemyType = ENEMYTYPE::FLY;
    level.Step();
    EXPECT_FLOAT_EQ(fish->waterLimitUp, 3);
    EXPECT_TRUE(log.Has("YOU NEED PLACE THIS: Stray TO A WATER ZONE"));
    EXPECT_FALSE(log.Has("YOU NEED PLACE THIS: Fish"));
    EXPECT_EQ(stray->waterLimitUp, 0.f);
    EXPECT_EQ(bird->gravity, 0.f);
    EXPECT_FALSE(bird->GetComponent<Controller2D>()->HandlePhysic);
}

// The trace's "enemies" counts the living enemies of the scene.
TEST(Enemy, TheTraceCountsTheLiving) {
    EnemyScene level;
    ProbeEnemy* a = level.AddEnemy({2, 0});
    level.AddEnemy({4, 0});
    ProbeEnemy* c = level.AddEnemy({6, 0});
    level.Step();
    EXPECT_EQ(Trace::BuildFrame()["enemies"], 3);
    a->TakeDamage(500, Vec2{}, nullptr, Vec2{});
    c->gameObject().SetActive(false);
    EXPECT_EQ(Trace::BuildFrame()["enemies"], 1);
}

}  // namespace
}  // namespace ms
