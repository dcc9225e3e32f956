/*
 * Throws darts through RangeAttack, either directly or by way of the hero's entry points, and
 * checks what a throw costs, when its darts appear and how they fly. Thrower supplies a bare
 * object with a RangeAttack and no level; a test sets the stock, calls Fire, steps past the throw
 * delay and reads the result out of the spawn pool with Flying. Fire gives its answer and takes
 * the stock at once, while the darts come frames later, so a stock check can follow Fire directly
 * but a dart check needs steps first. The stocks are global and outlast a case, so the tests that
 * read them set them first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/DefaultValue.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/SpawnSystemHelper.h"
#include "mechanics/Projectile.h"
#include "platform/data/Prefab.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "player/HeroTestScene.h"
#include "player/MeleeAttack.h"
#include "player/Player.h"
#include "player/RangeAttack.h"

namespace ms {
namespace {

// The shipped darts in the pool and a thrower at the origin, facing right, with its fire
// point at (0.5, 0.8), 0.1 s of throw delay and 0.5 s between throws. Play time has
// started (the first throw is never refused for being at time 0).
class Thrower {
  public:
    explicit Thrower(bool unlimited = false, bool hideGUI = false) {
        GameObject* d = world.scene().CreateGameObject("DefaultValue");
        d->AddComponent<DefaultValue>()->defaultBulletMax = unlimited;
        game = world.scene().CreateGameObject("GameManager")->AddComponent<GameManager>();
        game->hideGUI = hideGUI;
        GlobalValue::UpgradeItemPower("dart", 1.5f);
        world.Step();
        // Two power throws of five darts can be in flight together in the fire rate test, which is
        // exactly the ten power copies made here.
        SpawnSystemHelper::PreloadObject(dart, 12);
        SpawnSystemHelper::PreloadObject(powerDart, 10);
        GameObject* o = world.scene().CreateGameObject("Thrower");
        GameObject* point = world.scene().CreateGameObject("FirePoint", &o->transform());
        point->transform().SetLocalPosition({0.5f, 0.8f});
        range = o->AddComponent<RangeAttack>();
        range->FirePoint = point;
        range->Projectile = dart;
        range->ProjectilePower = powerDart;
        range->fireDelay = 0.1f;
        range->fireRate = 0.5f;
        range->bulletSpeed = 15;
        world.Step(3);
    }

    // Collects the active copies of both prefabs from the pool. Handles that no longer point at an
    // object and copies lying idle in the pool are skipped. The order is the pool's, normal darts
    // before power darts, and says nothing about the order of release.
    std::vector<Projectile*> Flying() {
        std::vector<Projectile*> out;
        for (const PrefabRef* t : {&dart, &powerDart})
            for (const auto& h : SpawnSystemHelper::instance->instantiatedObjects[t->identity()])
                if (h && h->activeSelf()) out.push_back(h->GetComponent<Projectile>());
        return out;
    }

    // Must stay the first member: the constructor and the prefab loads below need it in place, and
    // members are destroyed in reverse order, so the scene outlives them.
    test::HeroTestScene world{false};
    // The pool files its copies under the identity of the reference, so the same two objects serve
    // for preloading, for the attack and for the lookup in Flying.
    const PrefabRef dart{Resources::LoadPrefab("prefabs/player/Dart.json"), {}};
    const PrefabRef powerDart{Resources::LoadPrefab("prefabs/player/PowerDart.json"), {}};
    GameManager* game = nullptr;
    RangeAttack* range = nullptr;
};

}  // namespace

TEST(AttackRange, NormalThrowNeedsStockUnlessDartsAreUnlimitedOrTheHudIsHidden) {
    struct Case {
        const char* name;
        int stock;
        bool unlimited;
        bool hideGUI;
        bool throws;
        // What Bullets() reads afterwards, already clamped: a stock of 3 reads as 1, so a paid
        // throw leaves 0 and an unlimited one still shows 1.
        int left;
    };
    const Case cases[] = {
        {"no darts", 0, false, false, false, 0},
        {"no darts, unlimited", 0, true, false, true, 0},
        {"no darts, no HUD", 0, false, true, true, 0},
        // Readers see the stock clamped to one dart; a throw stores that minus one.
        {"stock", 3, false, false, true, 0},
        {"stock, unlimited", 3, true, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Thrower t(c.unlimited, c.hideGUI);
        GlobalValue::SetBullets(c.stock);
        EXPECT_EQ(t.range->Fire(false), c.throws);
        EXPECT_EQ(GlobalValue::Bullets(), c.left);
        // Ten frames are about 0.17 s, past the 0.1 s delay, so a dart that is coming has been
        // released by now.
        t.world.Step(10);
        EXPECT_EQ(t.Flying().size(), c.throws ? 1u : 0u);
    }
}

TEST(AttackRange, ASecondThrowInsideTheFireRateIsRefusedAndCostsNothing) {
    struct Case {
        const char* name;
        bool power;
        size_t fan;
        std::vector<int> stock;  // after each of the three throws
    };
    const Case cases[] = {
        {"power", true, 5, {4, 4, 3}},
        // Unlimited darts, so only the fire rate can refuse; the stock reads one dart.
        {"normal", false, 1, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A limited normal stock of 5 would read as one dart and be gone after the first throw, so
        // the second refusal would prove nothing about the fire rate. Power darts have no such
        // clamp here: 5 goes to 4, stays at 4 on the refusal, then drops to 3.
        Thrower t(!c.power);
        GlobalValue::SetBullets(5);
        GlobalValue::SetPowerBullet(5);
        auto stock = [&] { return c.power ? GlobalValue::powerBullet() : GlobalValue::Bullets(); };
        EXPECT_TRUE(t.range->Fire(c.power));
        EXPECT_EQ(stock(), c.stock[0]);
        t.world.Step(20);  // 0.33 s
        EXPECT_FALSE(t.range->Fire(c.power));
        EXPECT_EQ(stock(), c.stock[1]);
        t.world.Step(12);  // 0.53 s
        EXPECT_TRUE(t.range->Fire(c.power));
        EXPECT_EQ(stock(), c.stock[2]);
        // Lets the second throw pass its delay. The first fan was thrown 42 frames ago, 0.7 s, and
        // is still flying, hence two fans in the count.
        t.world.Step(10);
        EXPECT_EQ(t.Flying().size(), 2 * c.fan);
    }
}

TEST(AttackRange, ThrowsReleaseAFanOfDartsAfterTheDelay) {
    struct Case {
        const char* name;
        bool power;
        int normalSpead;
        // A scale of -1 mirrors the fire point along with the direction, whereas inverse turns the
        // direction alone and leaves the fire point in front.
        float scaleX;
        bool inverse;
        float dirX;
        std::vector<float> ys;
    };
    const Case cases[] = {
        {"one dart", false, 1, 1, false, 1, {0}},
        {"triple darts", false, 3, 1, false, 1, {0, 0.1f, -0.1f}},
        {"power", true, 1, 1, false, 1, {0, 0.1f, -0.1f, 0.2f, -0.2f}},
        {"facing left", false, 1, -1, false, -1, {0}},
        {"backwards", false, 3, 1, true, -1, {0, 0.1f, -0.1f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Thrower t;
        GlobalValue::SetBullets(5);
        GlobalValue::SetPowerBullet(1);
        t.range->normalSpeadBullet = c.normalSpead;
        t.range->inverseDirection = c.inverse;
        t.range->transform().SetLocalScale({c.scaleX, 1});
        ASSERT_TRUE(t.range->Fire(c.power));
        if (c.power) EXPECT_EQ(GlobalValue::powerBullet(), 0);
        // Three frames are 0.05 s, half of the throw delay.
        t.world.Step(3);
        EXPECT_TRUE(t.Flying().empty()) << "darts before the throw delay";
        // Eight frames in all are 0.13 s. At 15 units per second a dart covers 0.25 per frame, so
        // the two or so frames since its release stay well inside the 1 unit tolerated below.
        t.world.Step(5);
        std::vector<Projectile*> darts = t.Flying();
        // Fatal on a mismatch, because the last loop uses one index for both the measured and the
        // expected offsets.
        ASSERT_EQ(darts.size(), c.ys.size());
        std::vector<float> ys;
        for (Projectile* d : darts) {
            ys.push_back(d->Direction().y);
            // The x part stays exactly 1 or -1 whatever the fan offset in y, so the direction is
            // not scaled to unit length.
            EXPECT_EQ(d->Direction().x, c.dirX);
            EXPECT_EQ(d->Owner(), &t.range->gameObject());
            EXPECT_EQ(d->isPower, c.power);
            EXPECT_FALSE(d->isUseRadar);
            EXPECT_EQ(d->Damage, 31);  // 30 + the dart upgrade 1.5, whole part
            EXPECT_EQ(d->Speed, 15);
            // Released at the fire point, at most a few frames ago.
            EXPECT_NEAR(d->transform().position().x, 0.5f * c.scaleX, 1.f);
        }
        std::vector<float> expected = c.ys;
        // Pool order need not match fan order, so both lists are sorted and compared as sets of
        // offsets.
        std::sort(ys.begin(), ys.end());
        std::sort(expected.begin(), expected.end());
        for (size_t i = 0; i < ys.size(); ++i) EXPECT_NEAR(ys[i], expected[i], 1e-5f);
    }
}

TEST(AttackRange, OnAWallDartsStartAtTheHerosXAndFlyAwayFromTheWall) {
    for (bool sliding : {false, true}) {
        SCOPED_TRACE(sliding ? "wall sliding" : "standing");
        Thrower t;
        GlobalValue::SetBullets(1);
        // A hero without a motor keeps the flag it is given (and says it cannot move).
        LogCapture log;
        auto* hero = t.range->gameObject().AddComponent<Player>();
        EXPECT_TRUE(log.Contains("no Controller2D"));
        t.world.Step();
        hero->wallSliding = sliding;
        t.range->bulletSpeed = 0.001f;  // the darts stay where they were released
        ASSERT_TRUE(t.range->Fire(false));
        t.world.Step(8);
        const std::vector<Projectile*> darts = t.Flying();
        ASSERT_EQ(darts.size(), 1u);
        EXPECT_EQ(darts[0]->Direction().x, sliding ? -1 : 1);
        // Sliding replaces the fire point's x of 0.5 with the hero's own 0 but keeps its height of
        // 0.8. Over these few frames the dart drifts far less than the 0.001 allowed.
        EXPECT_NEAR(darts[0]->transform().position().x, sliding ? 0 : 0.5f, 1e-3f);
        EXPECT_NEAR(darts[0]->transform().position().y, 0.8f, 1e-3f);
    }
}

TEST(AttackRange, FanOffsetsAlternateAboveAndBelow) {
    // Odd indices go up and even ones down, with the distance growing by 0.1 per pair: 3 gives 0.2
    // and 4 gives -0.2. Any leading part of the sequence is therefore a fan around the straight
    // dart at index 0.
    const float expected[] = {0, 0.1f, -0.1f, 0.2f, -0.2f, 0.3f, -0.3f};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(RangeAttack::FanOffset(i), expected[i], 1e-5f) << i;
}

TEST(AttackRange, HeroEntryPointsGateOnItsState) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because none of the setups captures anything.
        void (*setup)(Player&);
        int comboStep;
        bool throws;
    };
    const Case cases[] = {
        {"playing", [](Player&) {}, 1, true},
        {"shield", [](Player& p) { p.isUsingShield = true; }, 0, false},
        {"paused", [](Player& p) { p.PausePlayer(true); }, 0, false},
        {"wall sliding", [](Player& p) { p.wallSliding = true; }, 0, true},
        {"no melee", [](Player& p) { p.allowMeleeAttack = false; }, 0, true},
        {"no darts", [](Player& p) { p.allowRangeAttack = false; }, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::HeroTestScene world;
        Player* hero = world.AddPlayer(world.Marker("FlatFloor"));
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(hero->GetComponent<RangeAttack>(), nullptr) << "the hero prefab has no RangeAttack";
        GlobalValue::SetBullets(5);
        world.Step(2);
        // No frame runs between the setup and the two calls, so the hero has no chance to
        // recompute a flag such as wallSliding before it is tested.
        c.setup(*hero);
        // Both actions are asked for in the same frame. In the plain case both go through, so a
        // melee swing that has just begun does not block a throw.
        hero->MeleeAttack();
        hero->RangeAttack(false);
        EXPECT_EQ(hero->GetComponent<MeleeAttack>()->currentCombo, c.comboStep);
        // The stock of 5 reads as 1 until a throw spends it, so 0 means a dart was thrown and 1
        // means the call was refused.
        EXPECT_EQ(GlobalValue::Bullets(), c.throws ? 0 : 1);
    }
}

TEST(AttackRange, HeldThrowButtonThrowsAtTheFireRate) {
    const PrefabRef dart{Resources::LoadPrefab("prefabs/player/Dart.json"), {}};
    for (bool defaults : {false, true}) {
        SCOPED_TRACE(defaults ? "with DefaultValue" : "without DefaultValue");
        test::HeroTestScene world;
        // Unlimited darts, so every throw the fire rate allows shows as a dart in flight.
        if (defaults)
            world.scene().CreateGameObject("DefaultValue")->AddComponent<DefaultValue>()->defaultBulletMax =
                true;
        Player* hero = world.AddPlayer(world.Marker("FlatFloor"));
        ASSERT_NE(hero, nullptr);
        SpawnSystemHelper::PreloadObject(dart, 6);
        auto flying = [&] {
            int n = 0;
            for (const auto& h : SpawnSystemHelper::instance->instantiatedObjects[dart.identity()])
                if (h && h->activeSelf()) ++n;
            return n;
        };
        hero->GetComponent<RangeAttack>()->fireRate = 0.3f;
        hero->HoldingNormalBullet(true);
        // The next throw would fall due at about 0.9 s, just after these 50 frames.
        world.Step(50);  // 0.83 s: throws at about 0, 0.3 and 0.6 s
        EXPECT_EQ(flying(), defaults ? 3 : 0);
        hero->HoldingNormalBullet(false);
        // Runs to about 1.33 s, past the 0.9 and 1.2 s at which a button still held would have
        // thrown again, so an unchanged count shows that letting go stops the throws.
        world.Step(30);
        EXPECT_EQ(flying(), defaults ? 3 : 0);  // 1.5 s of life each: none has ended yet
    }
}

}  // namespace ms
