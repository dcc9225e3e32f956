#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "core/GameplayNames.h"
#include "enemies/EnemyScene.h"
#include "enemies/EnemySpider.h"
#include "enemies/FireBallAI.h"
#include "enemies/FireEvil.h"
#include "enemies/FlameFire.h"
#include "enemies/LookAtPlayer.h"
#include "enemies/MonsterFish.h"
#include "enemies/SimpleChasePlayer.h"
#include "enemies/SimpleFlyingEnemy.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"

namespace ms {
namespace {

using test::EnemyScene;
using test::Template;

// Stands in for the loot drop: counts the calls of its SpawnItem operation by name.
class LootProbe : public Component {
    MS_COMPONENT(LootProbe, Component)
  public:
    int drops = 0;
    void SpawnItem() { ++drops; }
    static void Reflect(TypeBuilder<LootProbe>& t) { t.Method("SpawnItem", &LootProbe::SpawnItem); }
};
MS_REGISTER_COMPONENT(LootProbe)

// Keeps its object on a layer after the hero's own update (which puts the hero back on
// "Player"), as a hiding place does while the hero stays in it.
class HoldLayer : public Component {
    MS_COMPONENT(HoldLayer, Component)
  public:
    int layer = 0;
    void LateUpdate() override { gameObject().SetLayer(layer); }
    static void Reflect(TypeBuilder<HoldLayer>&) {}
};
MS_REGISTER_COMPONENT(HoldLayer)

GameObject* Creature(EnemyScene& level, const char* prefab, Vec2 at) {
    GameObject* o = Instantiate(level.scene(), Template(prefab), at);
    EXPECT_NE(o, nullptr) << prefab;
    return o;
}

GameObject* Part(GameObject* root, const char* path) {
    if (!*path) return root;
    Transform* t = root->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// Auto: drop (1 s at speedDown 1), wait 1 s at the bottom, climb (2 s at speedUp 0.5), wait
// 1 s at the top, and again; the thread runs from the up point to the spider.
TEST(EnemySpider, AutoCycleDownWaitUpWait) {
    EnemyScene level;
    GameObject* o = Creature(level, "prefabs/enemies/Spider.json", {20, 5});
    auto* spider = o->GetComponent<EnemySpider>();
    spider->speedDown = 1;
    spider->speedUp = 0.5f;
    spider->waitAtBottom = 1;
    spider->waitAtTop = 1;
    struct Sample {
        float at;  // seconds since its first frame
        float y;
    };
    float t = 0;
    for (const Sample s : {Sample{0.5f, 3.5f}, Sample{1.5f, 2}, Sample{2.95f, 2.f + 3 * 0.475f},
                           Sample{4.5f, 5}, Sample{5.5f, 3.5f}, Sample{6.5f, 2}}) {
        level.Run(s.at - t);
        t = s.at;
        EXPECT_NEAR(o->transform().position().y, s.y, 0.12f) << "at " << s.at << " s";
        EXPECT_NEAR(o->transform().position().x, 20, 1e-4f);
    }
    auto* thread = o->GetComponent<LineRenderer>();
    ASSERT_EQ(thread->points.size(), 2u);
    EXPECT_NEAR(thread->points[0].y, 5, 1e-4f);
    EXPECT_NEAR(thread->points[1].y, o->transform().position().y, 0.05f);
}

// DetectPlayer rests at the top until its sensor sees the player below, then runs one
// cycle and rests again.
TEST(EnemySpider, DetectPlayerDropsOnlyOnAPlayerBelow) {
    EnemyScene level;
    GameObject* o = Creature(level, "prefabs/enemies/Spider.json", {20, 5});
    auto* spider = o->GetComponent<EnemySpider>();
    spider->attackType = EnemySpider::AttackType::DetectPlayer;
    level.Run(1);
    EXPECT_FALSE(spider->isMoving());
    EXPECT_NEAR(o->transform().position().y, 5, 1e-4f) << "the player is far";
    level.PlacePlayer({20, 0});
    level.Run(0.3f);
    EXPECT_TRUE(spider->isMoving());
    EXPECT_LT(o->transform().position().y, 4.9f);
    level.PlacePlayer({0, 0});
    level.Run(8);
    EXPECT_FALSE(spider->isMoving()) << "one cycle per sighting";
    EXPECT_NEAR(o->transform().position().y, 5, 1e-4f);
}

// A spider with health left only flinches; the last hit drops it as a falling body without
// its thread, and it is gone 1.5 s later.
TEST(EnemySpider, DiesFallingWithoutItsThread) {
    EnemyScene level;
    GameObject* o = Creature(level, "prefabs/enemies/Spider.json", {20, 5});
    auto* spider = o->GetComponent<EnemySpider>();
    spider->health = 50;
    level.Step();
    spider->TakeDamage(30, {}, nullptr, {});
    EXPECT_FALSE(spider->isDead());
    EXPECT_TRUE(o->GetComponent<BoxCollider2D>()->enabled());
    spider->TakeDamage(30, {}, nullptr, {});
    EXPECT_TRUE(spider->isDead());
    EXPECT_FALSE(o->GetComponent<BoxCollider2D>()->enabled());
    auto* body = o->GetComponent<Rigidbody2D>();
    EXPECT_EQ(body->bodyType, RigidbodyType2D::Dynamic);
    EXPECT_EQ(body->gravityScale, 2);
    const Handle<GameObject> h = o;
    const float y0 = o->transform().position().y;
    level.Run(1.2f);
    ASSERT_TRUE(h);
    EXPECT_LT(o->transform().position().y, y0 - 1) << "it falls";
    EXPECT_FALSE(o->GetComponent<LineRenderer>()->enabled());
    level.Run(0.5f);
    EXPECT_FALSE(h);
}

// The flyer keeps to its box: x from start - minX to start + maxX facing its way, y easing
// between start - minY and start + maxY.
TEST(SimpleFlyingEnemy, FliesItsBoxFacingItsWay) {
    EnemyScene level;
    GameObject* o = Creature(level, "prefabs/enemies/Bat.json", {20, 5});
    float lo = 1e9f, hi = -1e9f, down = 1e9f, up = -1e9f;
    float lastX = 20;
    int wrongFacing = 0;
    for (int i = 0; i < 600; ++i) {
        level.Step();
        const Vec2 p = o->transform().position();
        lo = std::min(lo, p.x);
        hi = std::max(hi, p.x);
        down = std::min(down, p.y);
        up = std::max(up, p.y);
        const bool atAnEnd = std::fabs(p.x - 20) > 2 - 1e-3f;  // it turns on the frame it arrives
        if (!atAnEnd && p.x != lastX && (p.x > lastX) != (o->transform().localScale().x > 0)) ++wrongFacing;
        lastX = p.x;
    }
    EXPECT_NEAR(lo, 18, 1e-3f);
    EXPECT_NEAR(hi, 22, 1e-3f);
    EXPECT_GT(down, 4.4f - 1e-3f);
    EXPECT_LT(down, 4.55f);
    EXPECT_LT(up, 5.6f + 1e-3f);
    EXPECT_GT(up, 5.45f);
    EXPECT_EQ(wrongFacing, 0);
}

// Touch damage once per rateDamage while the player stays inside; none for a hidden player
// or a dead flyer; in god mode it leaves the player alone (else the god hero's counter-hit
// would hurt it).
TEST(SimpleFlyingEnemy, HurtsOncePerRateUnlessHiddenOrGod) {
    struct Case {
        const char* name;
        bool hidden, god, dead;
        int healthLost;
    };
    for (const Case& c : {Case{"plain", false, false, false, 2}, Case{"hidden", true, false, false, 0},
                          Case{"god mode", false, true, false, 0}, Case{"dead", false, false, true, 0}}) {
        EnemyScene level;
        GameObject* o = Creature(level, "prefabs/enemies/Bat.json", {0, 0.7f});
        auto* bat = o->GetComponent<SimpleFlyingEnemy>();
        bat->speedX = bat->speedY = 0;
        bat->rateDamage = 1;
        bat->makeDamage = 1;
        o->GetComponent<BoxCollider2D>()->size = {12, 6};  // the hero's knock-back keeps it inside
        Player* hero = level.player();
        if (c.hidden)
            hero->gameObject().AddComponent<HoldLayer>()->layer =
                Layers::NameToLayer(GameplayNames::kHidingZoneLayer);
        hero->GodMode = c.god;
        if (c.dead) bat->TakeDamage(1000, {}, nullptr, {});
        level.Run(1.6f);
        EXPECT_EQ(hero->MaxHealth() - hero->Health(), c.healthLost) << c.name;
        if (!c.dead) EXPECT_EQ(bat->health, 30) << c.name;
    }
}

// One firing hurts a player standing in the flame once; the next firing hurts again.
TEST(FlameFire, HurtsOncePerFiring) {
    EnemyScene level;
    level.player()->rateGetDmg = 0;
    GameObject* o = Instantiate(level.scene(), Template("prefabs/level/FlameJet.json"), {0, 0});
    auto* flame = o->GetComponent<FlameFire>();
    struct Sample {
        float at;
        int health;
        bool dangerous;
    };
    float t = 0;
    for (const Sample s :
         {Sample{2.9f, 3, false}, Sample{3.4f, 2, false}, Sample{5.9f, 2, false}, Sample{6.4f, 1, false}}) {
        level.PlacePlayer({0, 0});
        level.Run(s.at - t);
        t = s.at;
        EXPECT_EQ(level.player()->Health(), s.health) << "at " << s.at << " s";
        EXPECT_EQ(flame->isDangerous(), s.dangerous) << "at " << s.at << " s";
    }
    // Fired on demand away from the player, it stays dangerous until its animation stops.
    level.PlacePlayer({-10, 0});
    flame->Fire();
    level.Run(0.1f);
    EXPECT_TRUE(flame->isDangerous());
    level.Run(1.5f);
    EXPECT_FALSE(flame->isDangerous()) << "the flames' end calls Stopped";
}

// The fish lies still until the player enters its area; then it turns its mouth up and,
// delayAttack later, leaps out of the water.
TEST(MonsterFish, LeapsWhenThePlayerComes) {
    EnemyScene level;
    GameObject* root = Creature(level, "prefabs/enemies/LeapingFish.json", {20, 0});
    GameObject* o = Part(root, "Fish");
    auto* fish = o->GetComponent<MonsterFish>();
    const float y0 = o->transform().position().y;
    level.Run(1);
    EXPECT_FALSE(fish->hasAttacked());
    EXPECT_NEAR(o->transform().position().y, y0, 1e-4f);
    level.PlacePlayer({20, 0});
    level.Step(2);
    EXPECT_TRUE(fish->hasAttacked());
    EXPECT_NEAR(o->transform().rotation(), -90, 1e-3f) << "its mouth (left) turned up";
    EXPECT_EQ(Part(root, "Zone"), nullptr) << "the area is spent";
    level.Run(0.25f);
    EXPECT_NEAR(o->transform().position().y, y0, 1e-4f) << "still waiting";
    float top = y0;
    for (int i = 0; i < 60; ++i) {
        level.Step();
        top = std::max(top, o->transform().position().y);
    }
    EXPECT_GT(top, y0 + 3);
}

// The plant hangs still until the player enters its area; then it drops on its spring,
// swings down and settles about 2 below its start (clear of a walking hero's head), its
// vine following it. A hit lets it go for good.
TEST(MonsterIV, DropsOnItsSpringWhenThePlayerComes) {
    EnemyScene level;
    level.Ground({20, 5.5f}, {8, 1});  // the ceiling it hangs from, bottom at y = 5
    GameObject* root = Creature(level, "prefabs/enemies/HangingPlant.json", {20, 4});
    GameObject* plant = Part(root, "Plant");
    const float y0 = plant->transform().position().y;
    level.Run(1);
    EXPECT_NEAR(plant->transform().position().y, y0, 1e-4f) << "the player is far";
    level.PlacePlayer({18.2f, 0});
    level.Step(2);
    level.PlacePlayer({0, 0});
    float low = y0;
    for (int i = 0; i < 240; ++i) {
        level.Step();
        low = std::min(low, plant->transform().position().y);
    }
    const float settled = plant->transform().position().y;
    ASSERT_TRUE(std::isfinite(settled));
    EXPECT_LT(low, settled - 0.5f) << "it swings past its rest";
    EXPECT_NEAR(settled, y0 - 1.7f, 0.35f);
    EXPECT_GT(settled - 0.6f, 1.3f) << "its bottom above a standing hero's head (floor at 0)";
    auto* vine = plant->GetComponent<LineRenderer>();
    ASSERT_EQ(vine->points.size(), 2u);
    EXPECT_NEAR(vine->points[1].y, settled, 0.05f);
    const Handle<GameObject> h = plant;
    plant->GetComponent<ICanTakeDamage>()->TakeDamage(1, {}, nullptr, {});
    EXPECT_FALSE(vine->enabled());
    level.Run(1.1f);
    EXPECT_FALSE(h);
}

// The sprite turns to the player's side; level with it, it stays as it was.
TEST(LookAtPlayer, FlipsTowardThePlayer) {
    struct Case {
        float playerX;
        bool facingRight;
        bool flipped;
    };
    EnemyScene level;
    GameObject* o = level.scene().CreateGameObject("Looker");
    o->transform().SetPosition({10, 1});
    auto* sprite = o->AddComponent<SpriteRenderer>();
    auto* look = o->AddComponent<LookAtPlayer>();
    for (const Case& c : {Case{14, true, false}, Case{6, true, true}, Case{10, true, true},
                          Case{14, false, true}, Case{6, false, false}, Case{10, false, false}}) {
        look->isFacingRight = c.facingRight;
        level.PlacePlayer({c.playerX, 0});
        level.Step();
        EXPECT_EQ(sprite->flipX, c.flipped)
            << c.playerX << (c.facingRight ? " facing right" : " facing left");
    }
}

// Its art points up while it rises and down while it falls; only a projectile puts it out.
TEST(FireBallAI, FlipsWithItsMotionAndDiesOnlyToProjectiles) {
    EnemyScene level;
    GameObject* root = Creature(level, "prefabs/enemies/FireBall.json", {20, 0});
    GameObject* ball = Part(root, "Ball");
    float lastY = ball->transform().position().y;
    int rising = 0, falling = 0, wrong = 0;
    for (int i = 0; i < 150; ++i) {
        level.Step();
        const float y = ball->transform().position().y;
        const float sy = ball->transform().localScale().y;
        if (y > lastY) ++rising;
        if (y < lastY) ++falling;
        if ((y > lastY) != (sy > 0)) ++wrong;
        lastY = y;
    }
    EXPECT_GT(rising, 10);
    EXPECT_GT(falling, 10);
    EXPECT_EQ(wrong, 0);

    GameObject* dart = Instantiate(level.scene(), Template("prefabs/player/Dart.json"), {-20, 5});
    struct Case {
        const char* name;
        bool killByProjectile;
        GameObject* instigator;
        bool survives;
    };
    for (const Case& c :
         {Case{"by the hero's sword", true, &level.player()->gameObject(), true},
          Case{"by nobody", true, nullptr, true}, Case{"by a dart, not killable", false, dart, true},
          Case{"by a dart", true, dart, false}}) {
        GameObject* b = Part(Creature(level, "prefabs/enemies/FireBall.json", {30, 0}), "Ball");
        level.Step();
        auto* ai = b->GetComponent<FireBallAI>();
        ai->isKillByProjectile = c.killByProjectile;
        const Handle<GameObject> h = b;
        ai->TakeDamage(1, {}, c.instigator, {});
        level.Step();
        EXPECT_EQ(static_cast<bool>(h), c.survives) << c.name;
    }
}

// The spirit flies along its facing and burns out timeLive after its first frame; a hit sends
// it back to its start, switched off.
TEST(FireEvil, LivesItsTimeAndGoesBackWhenHit) {
    EnemyScene level;
    GameObject* right = Creature(level, "prefabs/enemies/FireSpirit.json", {20, 3});
    GameObject* left = Creature(level, "prefabs/enemies/FireSpirit.json", {10, 3});
    left->transform().SetLocalScale({-1, 1});
    for (GameObject* o : {right, left}) o->GetComponent<FireEvil>()->timeLive = 2;
    const Handle<GameObject> hRight = right, hLeft = left;
    level.Run(1);
    EXPECT_NEAR(right->transform().position().x, 23, 0.1f);
    EXPECT_NEAR(left->transform().position().x, 7, 0.1f);
    auto* loot = left->AddComponent<LootProbe>();
    left->GetComponent<FireEvil>()->TakeDamage(1, {}, nullptr, {});
    EXPECT_EQ(left->transform().position().x, 10);
    EXPECT_FALSE(left->activeSelf());
    EXPECT_EQ(loot->drops, 1);
    level.Run(1.1f);
    EXPECT_FALSE(hRight) << "burnt out";
    EXPECT_FALSE(hLeft);
}

// The chaser rolls only while the level is in play, its engine loud then and silent
// otherwise; a respawn puts it back, switched off. The prefab's own trigger starts it.
TEST(SimpleChasePlayer, RollsWhilePlayingAndResetsOnRespawn) {
    EnemyScene level;
    GameObject* root = Creature(level, "prefabs/level/RollingBoulder.json", {-12, 0});
    GameObject* o = Part(root, "Boulder");
    EXPECT_FALSE(o->activeSelf()) << "asleep until the player passes its start";
    level.PlacePlayer({-4, 0});
    level.Step(2);
    ASSERT_TRUE(o->activeSelf());
    auto* chase = o->GetComponent<SimpleChasePlayer>();
    chase->speed = 2;
    const float x0 = o->transform().position().x;
    level.Run(1);
    EXPECT_NEAR(o->transform().position().x, x0 + 2, 0.05f);
    EXPECT_NEAR(chase->engine()->volume, 0.8f, 1e-4f);
    level.game().State = GameManager::GameState::Dead;
    const float x1 = o->transform().position().x;
    level.Run(0.5f);
    EXPECT_EQ(o->transform().position().x, x1);
    EXPECT_EQ(chase->engine()->volume, 0);
    chase->IOnRespawn();
    EXPECT_EQ(o->transform().position(), chase->startPosition());
    EXPECT_FALSE(o->activeSelf());
}

// Every creature drops its loot (by name) on the hit that kills it, once; the fish and the
// hanging plant also give their points.
TEST(SimpleCreatures, EachKillDropsLootOnceAndScores) {
    struct Case {
        const char* prefab;
        const char* part;  // the object that takes the hit
        int points;
    };
    for (const Case& c :
         {Case{"prefabs/enemies/Spider.json", "", 0}, Case{"prefabs/enemies/Bat.json", "", 0},
          Case{"prefabs/enemies/LeapingFish.json", "Fish", 200},
          Case{"prefabs/enemies/HangingPlant.json", "Plant", 200},
          Case{"prefabs/enemies/SwimmingFish.json", "", 0}, Case{"prefabs/enemies/Jelly.json", "", 0},
          Case{"prefabs/enemies/FireSpirit.json", "", 0}}) {
        EnemyScene level;
        GameObject* o = Part(Creature(level, c.prefab, {20, 4}), c.part);
        ASSERT_NE(o, nullptr) << c.prefab;
        auto* loot = o->AddComponent<LootProbe>();
        level.Step();
        auto* target = o->GetComponent<ICanTakeDamage>();
        ASSERT_NE(target, nullptr) << c.prefab;
        const int points = level.game().Point;
        target->TakeDamage(1000, {}, &level.player()->gameObject(), {});
        target->TakeDamage(1000, {}, &level.player()->gameObject(), {});
        EXPECT_EQ(loot->drops, 1) << c.prefab;
        EXPECT_EQ(level.game().Point - points, c.points) << c.prefab;
        level.Step();
    }
}

}  // namespace
}  // namespace ms
