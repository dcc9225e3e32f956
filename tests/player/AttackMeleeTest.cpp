/*
 * Checks a sword swing in three parts: the combo counter that the presses advance, the damage a
 * swing deals inside its circle, and the turning back of a hostile shot. The combo test plays the
 * hero of the prepared test scene, while the other two build a bare swordsman and boxes by hand
 * and call Check4Hit directly. A recording component takes the damage, and its notes are what the
 * assertions on hits read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/ICanTakeDamage.h"
#include "core/SpawnSystemHelper.h"
#include "mechanics/SimpleProjectile.h"
#include "platform/animation/Animator.h"
#include "platform/data/Prefab.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "player/HeroTestScene.h"
#include "player/MeleeAttack.h"
#include "player/Player.h"

namespace ms {

// Writes down every hit it takes.
class SwingTarget : public Component, public ICanTakeDamage {
    MS_COMPONENT(SwingTarget, Component)
  public:
    // Gets one entry per hit, so its size is the hit count; the force and the instigator are those
    // of the last hit.
    std::vector<int> damage;
    Vec2 force;
    GameObject* instigator = nullptr;
    void TakeDamage(int d, Vec2 f, GameObject* by, Vec2) override {
        damage.push_back(d);
        force = f;
        instigator = by;
    }
};
MS_REGISTER_COMPONENT(SwingTarget)

namespace {

GameObject* AddBox(test::HeroTestScene& world, const char* name, const char* layer, Vec2 centre,
                   Vec2 size = {0.5f, 0.5f}) {
    GameObject* o = world.scene().CreateGameObject(name);
    o->SetLayer(Layers::NameToLayer(layer));
    o->transform().SetPosition(centre);
    o->AddComponent<BoxCollider2D>()->size = size;
    return o;
}

// A swordsman at the origin whose blade circle (radius 1) is centred at (0.5, 0.5).
MeleeAttack* AddSwordsman(test::HeroTestScene& world) {
    GameObject* o = world.scene().CreateGameObject("Swordsman");
    GameObject* point = world.scene().CreateGameObject("MeleePoint", &o->transform());
    point->transform().SetLocalPosition({0.5f, 0.5f});
    auto* melee = o->AddComponent<MeleeAttack>();
    melee->MeleePoint = point;
    melee->areaSize = 1;
    melee->CollisionMask = Layers::GetMask({"Enemies", "Platform", "Projectile"});
    melee->damageToGive = 40;
    melee->pushObject = {3, 1};
    return melee;
}

}  // namespace

TEST(AttackMelee, PressesWalkTheComboAndComboEndResetsIt) {
    struct Case {
        int combo;
        std::vector<int> steps;
    };
    // Presses beyond the last step stay on it: with a combo of 2 the third press gives 2 again,
    // not 1.
    const Case cases[] = {{2, {1, 2, 2}}, {3, {1, 2, 3, 3}}, {1, {1, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo);
        test::HeroTestScene world;
        Player* hero = world.AddPlayer(world.Marker("FlatFloor"));
        ASSERT_NE(hero, nullptr);
        auto* melee = hero->GetComponent<MeleeAttack>();
        ASSERT_NE(melee, nullptr) << "the hero prefab has no MeleeAttack";
        melee->combo = c.combo;
        Animator* anim = hero->anim.Get();
        ASSERT_NE(anim, nullptr);
        for (int step : c.steps) {
            hero->MeleeAttack();
            EXPECT_EQ(melee->currentCombo, step);
            EXPECT_EQ(anim->GetInteger("combo_"), step);
        }
        EXPECT_TRUE(hero->forceStannding);  // a swing on the ground stands still
        // The presses alone did not bring the counter back to 0; this call does, and the press
        // after it starts again at 1.
        melee->ComboEnd();
        EXPECT_EQ(melee->currentCombo, 0);
        EXPECT_EQ(anim->GetInteger("combo_"), 0);
        hero->MeleeAttack();
        EXPECT_EQ(melee->currentCombo, 1);
    }
}

TEST(AttackMelee, SwingHurtsTheFirstDamageableColliderUnlessMultiDamage) {
    const PrefabRef splash{Resources::LoadPrefab("prefabs/core/HitSplash.json"), {}};
    for (bool multi : {false, true}) {
        SCOPED_TRACE(multi ? "multiDamage" : "first only");
        test::HeroTestScene world(false);
        // The fraction is dropped, not rounded: 2.6 gives an extra damage of 2, so a hit deals 40
        // + 2 = 42.
        GlobalValue::UpgradeItemPower("sword", 2.6f);
        MeleeAttack* melee = AddSwordsman(world);
        melee->multiDamage = multi;
        melee->hitEffect = splash;
        // In reach: a plain box in the middle (not damageable), two targets; out of reach
        // or out of the mask: two more that must never be hit.
        AddBox(world, "Plain", "Platform", {0.5f, 0.5f});
        // A spans x 0.95..1.45 and B has its nearest corner at (0.45, 0.85), both within 1 of the
        // centre (0.5, 0.5). Far begins at x 2.75. Masked sits right in the centre and is kept out
        // by its layer alone.
        auto* a = AddBox(world, "A", "Enemies", {1.2f, 0.5f})->AddComponent<SwingTarget>();
        auto* b = AddBox(world, "B", "Platform", {0.2f, 1.1f})->AddComponent<SwingTarget>();
        auto* far = AddBox(world, "Far", "Enemies", {3, 0.5f})->AddComponent<SwingTarget>();
        auto* masked = AddBox(world, "Masked", "Item", {0.5f, 0.5f})->AddComponent<SwingTarget>();
        world.Step();
        EXPECT_EQ(melee->extraDamage, 2);

        melee->Check4Hit();
        const size_t hits = a->damage.size() + b->damage.size();
        // The hits are summed because the test leaves open which target is found first; the plain
        // box must not use up the one hit.
        EXPECT_EQ(hits, multi ? 2u : 1u);
        for (SwingTarget* t : {a, b}) {
            for (int d : t->damage) EXPECT_EQ(d, 42);
            if (t->damage.empty()) continue;
            EXPECT_EQ(t->force, (Vec2{3, 1}));
            EXPECT_EQ(t->instigator, &melee->gameObject());
        }
        EXPECT_TRUE(far->damage.empty());
        EXPECT_TRUE(masked->damage.empty());
        EXPECT_EQ(test::ActiveCopies(splash), static_cast<int>(hits));
    }
}

TEST(AttackMelee, SwingSendsAnEnemyShotBackAtTheEnemies) {
    test::HeroTestScene world(false);
    auto* game = world.scene().CreateGameObject("GameManager")->AddComponent<GameManager>();
    game->enemyLayer = Layers::GetMask({"Enemies"});
    MeleeAttack* melee = AddSwordsman(world);
    // The shooter and the body that gets hit are separate objects, so the returned shot does not
    // meet its own owner.
    GameObject* enemy = world.scene().CreateGameObject("Enemy");
    auto* enemyBody =
        AddBox(world, "EnemyBody", "Enemies", {4, 0.5f}, {0.6f, 1})->AddComponent<SwingTarget>();

    // The enemy's shot flies left, towards the swordsman, and collides with the player.
    GameObject* o = AddBox(world, "EnemyShot", "Projectile", {1, 0.5f}, {0.3f, 0.3f});
    auto* shot = o->AddComponent<SimpleProjectile>();
    o->SetActive(false);
    shot->LayerCollision = Layers::GetMask({"Player"});
    shot->Initialize(enemy, {-1, 0}, {0, 0}, false, false, 25, 6);
    o->SetActive(true);
    world.Step();
    const float before = o->transform().position().x;

    melee->Check4Hit();
    // Only the sign of the speed changes: the shot keeps its direction, and a negative speed
    // carries it to the right.
    EXPECT_FLOAT_EQ(shot->Speed, -6);
    EXPECT_TRUE(shot->LayerCollision.Contains(Layers::NameToLayer("Enemies")));
    EXPECT_TRUE(shot->LayerCollision.Contains(Layers::NameToLayer("Player")));
    EXPECT_TRUE(o->activeSelf());  // deflected, not shot down
    EXPECT_FALSE(shot->isDestroy);

    world.Step();
    EXPECT_GT(o->transform().position().x, before);
    // From about x 1 to the body's left side at 3.7 is under 3 units, some 28 frames at 6 units a
    // second, so 60 are enough. The damage is the shot's own 25, not the sword's.
    world.Step(60);
    EXPECT_EQ(enemyBody->damage, std::vector<int>{25});
    EXPECT_FALSE(o->activeSelf());
}

}  // namespace ms
