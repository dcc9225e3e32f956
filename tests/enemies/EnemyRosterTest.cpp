#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "core/SpawnSystemHelper.h"
#include "enemies/EnemyScene.h"
#include "enemies/SmartEnemyGrounded.h"
#include "level/GiveDamageToPlayer.h"
#include "platform/animation/Animator.h"
#include "platform/data/Prefab.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"
#include "support/TestEngine.h"

namespace ms {
namespace {

using test::EnemyScene;

// The shipped enemies as a level places them, each met by the real hero on the test floor
// (top at y = 0): it patrols, sees the hero, attacks with what its kind carries, reels
// from the hero's sword and dies of it, its animation following along.
struct Kind {
    const char* prefab;
    Vec2 at;                   // where it is placed (feet, or the centre of a flyer or swimmer)
    float heroX;               // where the hero stands to be seen and attacked
    const char* moveState;     // the state of its animator while it patrols
    const char* attackState;   // the state its attack plays
    int swingsMin, swingsMax;  // sword swings of the hero that kill it
    bool contactDamage;        // touching it hurts
};

const Kind kKinds[] = {
    {"Sword", {6, 0}, 3, "walk", "melee", 2, 4, false},
    {"Archer", {8, 0}, 3, "idle", "shoot", 2, 4, false},
    {"Thrower", {8, 0}, 3, "walk", "throw", 2, 4, false},
    {"Bomber", {6, 0}, 3, "walk", "blinking", 1, 1, false},
    {"Summoner", {8, 0}, 3, "walk", "call_minion", 3, 4, false},
    {"Minion", {6, 0}, 3, "walk", "melee", 1, 1, false},
    {"Flyer", {6, 3}, 5, "walk", "shoot", 2, 4, true},
    {"Swimmer", {12, 1}, 10, "walk", "melee", 2, 4, true},
};

GameObject* Place(EnemyScene& level, const char* prefab, Vec2 at) {
    auto asset = Resources::LoadPrefab(std::string("prefabs/enemies/") + prefab + ".json");
    EXPECT_TRUE(asset) << prefab;
    return asset ? Instantiate(level.scene(), *asset, at) : nullptr;
}

// A pool of water as the levels draw it: a trigger on the layer "Deadzone" (without the
// level's kill tag, so the hero may stand in it here).
void Pool(EnemyScene& level) {
    GameObject* pool = level.scene().CreateGameObject("Pool");
    pool->SetLayer(Layers::NameToLayer("Deadzone"));
    pool->transform().SetPosition({12, 1.5f});
    auto* water = pool->AddComponent<BoxCollider2D>();
    water->size = {10, 3};
    water->isTrigger = true;
}

std::string State(SmartEnemyGrounded& e) {
    return e.GetComponent<Animator>()->CurrentStateName();
}

TEST(EnemyRoster, EachKindPatrolsSeesAttacksReelsAndDies) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.prefab);
        LogCapture log;
        EnemyScene level;
        SpawnSystemHelper::PreloadObject(test::Template("prefabs/enemies/EnemyBullet.json"), 8);
        if (std::string(k.prefab) == "Swimmer") Pool(level);
        Player* hero = level.player();
        level.PlacePlayer({-30, 0});  // far behind it: it patrols alone
        GameObject* o = Place(level, k.prefab, k.at);
        ASSERT_NE(o, nullptr);
        auto* e = o->GetComponent<SmartEnemyGrounded>();
        ASSERT_NE(e, nullptr);
        // The bomber's object goes with its blast: after that only the handle may be asked.
        const Handle<GameObject> alive = o;
        const auto gone = [&] { return !alive.Get() || o->IsBeingDestroyed() || !o->activeInHierarchy(); };
        EXPECT_EQ(o->layer(), Layers::NameToLayer("Enemies"));

        // Patrol: it moves (the archer keeps its place and aims), on its move clip.
        level.Run(1);
        const float patrolX = e->transform().position().x;
        if (std::string(k.prefab) != "Archer") EXPECT_GT(std::fabs(patrolX - k.at.x), 0.3f) << "patrols";
        EXPECT_EQ(State(*e), k.moveState);
        EXPECT_FALSE(e->isPlayerDetected);

        // The hero steps in front of it: it notices, then attacks until the hero is hurt
        // (the summoner through its minions).
        if (e->isFacingRight() != (k.heroX > patrolX)) e->TurnAround();
        level.PlacePlayer({k.heroX, 0});
        std::set<std::string> states;
        const bool hurt = level.RunUntil(
            [&] {
                if (gone()) return true;
                states.insert(State(*e));
                return hero->Health() < hero->MaxHealth();
            },
            8);
        EXPECT_TRUE(gone() || e->isPlayerDetected) << "sees the hero";
        EXPECT_TRUE(hurt) << "hurts the hero";
        EXPECT_TRUE(states.count(k.attackState)) << "plays " << k.attackState;
        if (!hurt) continue;
        EXPECT_EQ(hero->MaxHealth() - hero->Health(), 1) << "one heart a hit";
        if (gone()) {
            EXPECT_STREQ(k.prefab, "Bomber") << "only the bomber is gone by its own attack";
            continue;
        }

        // The hero's sword, swung from beside it with the enemy held in reach, until it dies.
        int swings = 0;
        const int before = e->currentHealth;
        for (; swings < 8 && !gone() && !e->isDead; ++swings) {
            const Vec2 at = e->transform().position();
            // A flyer hovers at the point beside the hero's head, in the blade's reach.
            if (std::string(k.prefab) != "Flyer") level.PlacePlayer({at.x - 0.9f, 0});
            hero->MeleeAttack();
            level.Run(0.45f);
            if (swings == 0) {
                EXPECT_TRUE(gone() || e->currentHealth < before) << "the first swing lands";
                if (!gone()) EXPECT_TRUE(State(*e) == "hit" || e->isDead) << State(*e);
            }
            level.Run(0.3f);
        }
        EXPECT_GE(swings, k.swingsMin);
        EXPECT_LE(swings, k.swingsMax);
        if (!gone()) {
            EXPECT_TRUE(e->isDead);
            EXPECT_EQ(State(*e), "die");
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

// Touching an enemy from behind, before it has seen the hero, hurts him only where the kind
// bites or stings on contact; landing on its head hurts it instead and bounces him up.
TEST(EnemyRoster, ContactHurtsOnlyWhereTheKindDoesAndAStompHurtsTheEnemy) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.prefab);
        const bool swimmer = std::string(k.prefab) == "Swimmer";
        for (const bool stomp : {false, true}) {
            if (stomp && swimmer) continue;  // nobody lands on a swimmer's head in the water
            SCOPED_TRACE(stomp ? "stomp" : "touch");
            EnemyScene level;
            SpawnSystemHelper::PreloadObject(test::Template("prefabs/enemies/EnemyBullet.json"), 8);
            if (swimmer) Pool(level);
            Player* hero = level.player();
            level.PlacePlayer({-30, 0});
            GameObject* o = Place(level, k.prefab, k.at);
            ASSERT_NE(o, nullptr);
            auto* e = o->GetComponent<SmartEnemyGrounded>();
            auto* contact = o->GetComponent<GiveDamageToPlayer>();
            ASSERT_NE(contact, nullptr);
            const int damageOnHead = contact->damageOnHead;
            // A bomber stomped to death blows up and is gone by the next frame.
            const Handle<GameObject> alive = o;
            level.Step();
            if (e->isFacingRight()) e->TurnAround();  // it looks away from the hero, who comes from its right
            const Vec2 at = e->transform().position();
            // From a little above its box the hero falls onto it; or he stands in it.
            const float top = o->GetComponent<BoxCollider2D>()->bounds().max.y;
            level.PlacePlayer(stomp ? Vec2{at.x + 0.1f, top + 0.2f}
                                    : Vec2{at.x + 0.1f, std::max(0.f, at.y - 0.6f)});
            const int before = e->currentHealth;
            if (stomp) {
                hero->velocity = {0, -4};
                level.RunUntil([&] { return hero->velocity.y > 0; }, 0.5f);
                // A stomp does not hurt the hero, but killing a bomber sets off its bomb beside him.
                EXPECT_EQ(hero->Health() < hero->MaxHealth(), std::string(k.prefab) == "Bomber");
                EXPECT_GT(hero->velocity.y, 0) << "bounced up";
                EXPECT_TRUE(!alive || !o->activeInHierarchy() || o->IsBeingDestroyed() || e->isDead ||
                            e->currentHealth <= before - damageOnHead)
                    << "the stomp hurts it";
            } else {
                // Within two frames only the touch can hurt: every attack waits out its notice.
                level.Step(2);
                EXPECT_EQ(hero->Health() < hero->MaxHealth(), k.contactDamage);
            }
        }
    }
}

}  // namespace
}  // namespace ms
