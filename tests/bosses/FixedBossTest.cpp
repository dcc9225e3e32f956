#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bosses/BOSS_2.h"
#include "bosses/BOSS_3.h"
#include "bosses/BOSS_TRIGGER.h"
#include "core/GameManager.h"
#include "enemies/EnemyScene.h"
#include "enemies/HealthBarEnemyNew.h"
#include "platform/app/Trace.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "player/Player.h"

namespace ms {
namespace test {

// Stands in for the item spawner of an ordinary enemy's drop: it only counts the calls.
// It takes the spawner's type name only while no real spawner is registered.
class LootProbe : public Component {
    MS_COMPONENT(LootProbe, Component)
  public:
    int asked = 0;
    void SpawnItem() { ++asked; }
    static void Reflect(TypeBuilder<LootProbe>& t) { t.Method("SpawnItem", &LootProbe::SpawnItem); }
};

const TypeInfo& LootProbe::StaticType() {
    static const TypeInfo info = MakeTypeInfo<LootProbe>("EnemySpawnItem");
    return info;
}

}  // namespace test

namespace {

using test::EnemyScene;
using test::LootProbe;
using test::Template;

constexpr float kFrame = 1.f / 60;

// A body for a boss built in code at `at`: a 1 x 2 box on "Enemies", a rigid body, a sprite.
GameObject* BossBody(EnemyScene& level, Vec2 at, bool trigger) {
    GameObject* o = level.scene().CreateGameObject("Boss");
    o->SetLayer(Layers::NameToLayer("Enemies"));
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = {1, 2};
    box->offset = {0, 1};
    box->isTrigger = trigger;
    o->AddComponent<Rigidbody2D>()->isKinematic = trigger;
    o->AddComponent<SpriteRenderer>();
    return o;
}

BOSS_2* AddThrower(EnemyScene& level, Vec2 at) {
    auto* boss = BossBody(level, at, false)->AddComponent<BOSS_2>();
    boss->health = 100;
    return boss;
}

// A flyer at `at` whose retreat points are `points` (world positions, objects of their own).
BOSS_3* AddFlyer(EnemyScene& level, Vec2 at, std::initializer_list<Vec2> points) {
    auto* boss = BossBody(level, at, true)->AddComponent<BOSS_3>();
    boss->health = 100;
    boss->speedFly = 4;
    boss->speedAttack = 8;
    boss->attackMin = 2;
    boss->attackMax = 3;
    for (Vec2 p : points) {
        GameObject* o = level.scene().CreateGameObject("RetreatPoint");
        o->transform().SetPosition(p);
        boss->PointBackUps.push_back(o);
    }
    return boss;
}

std::vector<float> Gaps(const std::vector<float>& times) {
    std::vector<float> gaps;
    for (size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
    return gaps;
}

// The times of the thrower's throws in 20 s from Play, seeded.
std::vector<float> ThrowTimes(uint32_t seed, float minTime, float maxTime) {
    EnemyScene level;
    level.PlacePlayer({5, 0});
    BOSS_2* boss = AddThrower(level, {10, 0});
    boss->MinAttackTime = minTime;
    boss->MaxAttackTime = maxTime;
    level.Step();
    boss->SeedRandom(seed);
    level.Run(3);
    EXPECT_EQ(boss->throwsBegun(), 0) << "nothing before Play";
    std::vector<float> times;
    const float start = Time::time();
    for (int f = 0; f < 20 * 60; ++f) {
        const int before = boss->throwsBegun();
        if (f == 0)
            boss->Play();
        else
            level.Step();
        if (boss->throwsBegun() != before) times.push_back(Time::time() - start);
    }
    return times;
}

// The first throw comes with Play; the next ones at intervals inside the range, drawn from
// the seeded source (the same seed repeats them, another draws others).
TEST(BOSS_2, ThrowsAtOnceThenAtRandomIntervalsInItsRange) {
    struct Range {
        float min, max;
    };
    for (const Range r : {Range{2, 4}, Range{1, 1.5f}}) {
        SCOPED_TRACE(r.min);
        const std::vector<float> a = ThrowTimes(7, r.min, r.max);
        ASSERT_GE(a.size(), 4u);
        EXPECT_FLOAT_EQ(a[0], 0) << "the first throw at once";
        const std::vector<float> gaps = Gaps(a);
        for (float g : gaps) {
            EXPECT_GE(g, r.min - kFrame);
            EXPECT_LE(g, r.max + kFrame);
        }
        EXPECT_GT(*std::max_element(gaps.begin(), gaps.end()) - *std::min_element(gaps.begin(), gaps.end()),
                  2 * kFrame)
            << "the intervals vary";
        EXPECT_EQ(ThrowTimes(7, r.min, r.max), a);
        EXPECT_NE(ThrowTimes(8, r.min, r.max), a);
    }
}

// It turns to the hero wherever the hero goes; its art faces left (positive x scale).
TEST(BOSS_2, FacesTheHero) {
    EnemyScene level;
    BOSS_2* boss = AddThrower(level, {10, 0});
    for (const float heroX : {5.f, 15.f, 9.f, 30.f}) {
        level.PlacePlayer({heroX, 0});
        level.Step(2);
        EXPECT_EQ(boss->transform().localScale().x, heroX < 10 ? 1 : -1) << heroX;
    }
}

// The arena's trigger starts the thrower by the operation "Play" sent by name.
TEST(BOSS_2, TheArenaTriggerStartsIt) {
    EnemyScene level;
    level.PlacePlayer({-10, 0});
    BOSS_2* boss = AddThrower(level, {10, 0});
    GameObject* zone = level.scene().CreateGameObject("Trigger");
    zone->SetLayer(Layers::NameToLayer("Trigger"));
    zone->transform().SetPosition({0, 1});
    auto* box = zone->AddComponent<BoxCollider2D>();
    box->size = {1, 2};
    box->isTrigger = true;
    auto* trigger = zone->AddComponent<BOSS_TRIGGER>();
    trigger->bossObject = &boss->gameObject();
    level.Run(1);
    EXPECT_FALSE(boss->isPlaying());
    level.PlacePlayer({0, 0});
    ASSERT_TRUE(level.RunUntil([&] { return boss->isPlaying(); }, 1.5f));
    EXPECT_EQ(boss->throwsBegun(), 1);
}

// The flyer drifts at half its flying speed from its first frame, Play or not; after Play
// it waits attackMin..attackMax s, swoops at the hero at speedAttack, and once at the hero
// flies back at twice its flying speed to a retreat point, where the wait begins anew.
TEST(BOSS_3, DriftsSwoopsAndFliesBack) {
    EnemyScene level;
    level.PlacePlayer({10, 0});
    BOSS_3* boss = AddFlyer(level, {10, 6}, {{4, 6}, {16, 6}});
    level.Step();
    const Vec2 start = boss->transform().position();
    level.Run(1);
    EXPECT_NEAR(Vec2::Distance(start, boss->transform().position()), 4 * 0.5f, 0.1f) << "drifting";
    EXPECT_FALSE(boss->attack);
    EXPECT_FALSE(boss->isWaitingToSwoop()) << "no swoop before Play";

    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE(cycle);
        if (cycle == 0) boss->Play();
        const float waitFrom = Time::time();
        ASSERT_TRUE(level.RunUntil([&] { return boss->attack; }, 4));
        const float waited = Time::time() - waitFrom;
        EXPECT_GE(waited, 2 - kFrame);
        EXPECT_LE(waited, 3 + 2 * kFrame);
        const Vec2 from = boss->transform().position();
        level.Step(6);
        EXPECT_NEAR(Vec2::Distance(from, boss->transform().position()), 8 * 6 * kFrame, 0.05f) << "swooping";
        ASSERT_TRUE(level.RunUntil([&] { return boss->backup; }, 3)) << "it reaches the hero";
        EXPECT_LT(Vec2::Distance(boss->transform().position(), level.player()->transform().position()), 0.2f);
        const Vec2 back = boss->transform().position();
        level.Step(6);
        EXPECT_NEAR(Vec2::Distance(back, boss->transform().position()), 4 * 2 * 6 * kFrame, 0.05f)
            << "flying back";
        ASSERT_TRUE(level.RunUntil([&] { return !boss->backup; }, 3));
        const Vec2 at = boss->transform().position();
        EXPECT_TRUE(Vec2::Distance(at, {4, 6}) < 0.1f || Vec2::Distance(at, {16, 6}) < 0.1f) << at.x;
        EXPECT_TRUE(boss->isWaitingToSwoop());
    }
}

// A hit sends it back to a retreat point: mid-swoop, and before Play, after which its swoop
// cycle starts. Its facing follows its flight (the art faces left).
TEST(BOSS_3, AHitSendsItBack) {
    EnemyScene level;
    level.PlacePlayer({10, 0});
    BOSS_3* boss = AddFlyer(level, {10, 6}, {{20, 6}});
    level.Step();
    boss->TakeDamage(10, {}, nullptr, {});
    EXPECT_TRUE(boss->backup) << "hit before Play";
    level.Step(3);
    EXPECT_EQ(boss->transform().localScale().x, -1) << "flying right";
    ASSERT_TRUE(level.RunUntil([&] { return !boss->backup; }, 3));
    EXPECT_TRUE(boss->isWaitingToSwoop()) << "the cycle starts without Play";
    ASSERT_TRUE(level.RunUntil([&] { return boss->attack; }, 4));
    level.Step(5);
    EXPECT_EQ(boss->transform().localScale().x, 1) << "swooping left at the hero";
    boss->TakeDamage(10, {}, nullptr, {});
    EXPECT_FALSE(boss->attack);
    EXPECT_TRUE(boss->backup) << "hit mid-swoop";
    EXPECT_EQ(boss->currentHealth, 80);
}

// Touching the hero pushes it away from the flyer, at most every rateDamage seconds; with
// DamageToPlayer 0 it does not hurt, with 1 it costs a heart.
TEST(BOSS_3, ContactPushesTheHeroAway) {
    struct Case {
        float heroX;
        int damage;
    };
    for (const Case c : {Case{11, 0}, Case{9, 0}, Case{11, 1}}) {
        const float heroX = c.heroX;
        SCOPED_TRACE(heroX + 100 * c.damage);
        EnemyScene level;
        level.PlacePlayer({heroX, 0});
        BOSS_3* boss = AddFlyer(level, {10, 0}, {{10, 0}});
        boss->DamageToPlayer = c.damage;
        boss->GetComponent<BoxCollider2D>()->size = {40, 40};  // the hero stays in touch
        const int health = level.player()->Health();
        std::vector<float> contacts;
        for (int f = 0; f < 60; ++f) {
            const float before = boss->nextDamage;
            level.Step();
            if (boss->nextDamage != before) {
                contacts.push_back(boss->nextDamage);
                if (contacts.size() == 1) EXPECT_EQ(std::signbit(level.player()->velocity.x), heroX < 10);
            }
        }
        if (c.damage > 0) {
            // Hurt, then spared while the hero blinks: a heart for some contacts, never more.
            EXPECT_LT(level.player()->Health(), health);
            EXPECT_GE(level.player()->Health(), health - static_cast<int>(contacts.size()));
            continue;
        }
        ASSERT_GE(contacts.size(), 3u);
        for (float g : Gaps(contacts)) EXPECT_GE(g, 0.2f - kFrame / 2);
        EXPECT_LE(contacts.size(), 6u);
        EXPECT_EQ(level.player()->Health(), health);
    }
}

// Both bosses die below 1 health. As bosses (isBoss) the level is finished at once with
// three stars; as ordinary enemies they ask for their loot, stay 2 s and are gone, and the
// level goes on. The trace shows a boss's health from Play until its death.
TEST(FixedBoss, DeathFinishesTheLevelOrLeavesLoot) {
    struct Case {
        bool flyer;
        bool isBoss;
    };
    if (!TypeRegistry::Find("EnemySpawnItem")) TypeRegistry::Register(LootProbe::StaticType());
    const bool probing = TypeRegistry::Find("EnemySpawnItem") == &LootProbe::StaticType();
    for (const Case c : {Case{false, true}, Case{false, false}, Case{true, true}, Case{true, false}}) {
        SCOPED_TRACE(std::string(c.flyer ? "BOSS_3" : "BOSS_2") + (c.isBoss ? " boss" : " minor"));
        EnemyScene level;
        level.PlacePlayer({4, 0});
        FixedBoss* boss = c.flyer ? static_cast<FixedBoss*>(AddFlyer(level, {10, 3}, {{10, 3}}))
                                  : AddThrower(level, {10, 0});
        boss->isBoss = c.isBoss;
        boss->deadFX = Template("prefabs/core/ExplosionEffect.json");
        auto* loot = boss->gameObject().AddComponent<LootProbe>();
        level.Step();
        ASSERT_NE(boss->healthBar.Get(), nullptr) << "the floating bar";
        EXPECT_FALSE(Trace::BuildFrame().contains("boss"));
        boss->Play();
        boss->TakeDamage(60, {}, nullptr, {});
        EXPECT_EQ(boss->currentHealth, 40);
        nlohmann::json frame = Trace::BuildFrame();
        EXPECT_EQ(frame.contains("boss"), c.isBoss);
        if (c.isBoss) EXPECT_EQ(frame["boss"], (nlohmann::json{{"health", 40}, {"maxHealth", 100}}));
        level.Step();
        boss->TakeDamage(40, {}, nullptr, {});
        EXPECT_TRUE(boss->isDead);
        EXPECT_FALSE(boss->GetComponent<BoxCollider2D>()->enabled());
        EXPECT_FALSE(Trace::BuildFrame().contains("boss"));
        Handle<GameObject> object = &boss->gameObject();
        Rigidbody2D* body = boss->GetComponent<Rigidbody2D>();
        EXPECT_EQ(body->isKinematic, !c.flyer) << "the thrower stays, the flyer falls";
        const float y = boss->transform().position().y;
        if (c.isBoss) {
            EXPECT_EQ(level.game().State, GameManager::GameState::Finish);
            EXPECT_EQ(level.game().MissionStarCollected, 3);
            EXPECT_EQ(loot->asked, 0);
            continue;
        }
        if (probing) EXPECT_EQ(loot->asked, 1);
        level.Run(1.9f);
        ASSERT_TRUE(object);
        EXPECT_EQ(object->transform().position().y < y - 0.5f, c.flyer);
        EXPECT_EQ(level.Count("ExplosionEffect"), 0);
        level.Run(0.2f);
        EXPECT_FALSE(object) << "gone 2 s after its death";
        EXPECT_EQ(level.Count("ExplosionEffect"), 1);
        EXPECT_EQ(level.game().State, GameManager::GameState::Playing);
    }
}

// The shipped prefabs load without a fault; the thrower's animation throws its stone, which
// flies at the hero; the flyer's retreat points stay in the world while it moves.
TEST(FixedBoss, TheShippedBosses) {
    LogCapture log;
    for (const char* path : {"prefabs/bosses/Boss2.json", "prefabs/bosses/Boss2Minor.json",
                             "prefabs/bosses/Boss3.json", "prefabs/bosses/Boss3Minor.json"}) {
        SCOPED_TRACE(path);
        EnemyScene level;
        level.PlacePlayer({4, 0});
        GameObject* o = Instantiate(level.scene(), Template(path), {12, 0});
        ASSERT_NE(o, nullptr);
        FixedBoss* boss = o->GetComponent<FixedBoss>();
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->isBoss, std::string(path).find("Minor") == std::string::npos);
        level.Step();
        o->SendMessage("Play");
        EXPECT_TRUE(boss->isPlaying());
        if (auto* thrower = dynamic_cast<BOSS_2*>(boss)) {
            EXPECT_TRUE(level.RunUntil([&] { return level.Count("Boss2Boulder") > 0; }, 1.5f));
            EXPECT_EQ(thrower->throwsBegun(), 1);
            GameObject* stone = level.Find("Boss2Boulder");
            ASSERT_NE(stone, nullptr);
            const float x = stone->transform().position().x;
            level.Step(10);
            EXPECT_LT(stone->transform().position().x, x) << "towards the hero";
        } else {
            auto* flyer = dynamic_cast<BOSS_3*>(boss);
            ASSERT_NE(flyer, nullptr);
            ASSERT_GE(flyer->PointBackUps.size(), 2u);
            std::vector<Vec2> points;
            for (auto& p : flyer->PointBackUps) points.push_back(p->transform().position());
            level.Run(3);
            for (size_t i = 0; i < points.size(); ++i)
                EXPECT_EQ(flyer->PointBackUps[i]->transform().position(), points[i]);
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace ms
