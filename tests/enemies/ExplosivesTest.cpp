#include <gtest/gtest.h>

#include "enemies/ArrowProjectile.h"
#include "enemies/EnemyBomberAttack.h"
#include "enemies/EnemyScene.h"
#include "enemies/Grenade.h"
#include "enemies/Miner.h"
#include "mechanics/SimpleGravityObject.h"
#include "mechanics/SimpleProjectile.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"

namespace ms {
namespace {

using test::DamageProbe;
using test::EnemyScene;
using test::ProbeEnemy;
using test::Template;

int Hits(GameObject* target) {
    return target->GetComponent<DamageProbe>()->hits;
}

// A thrown grenade lights its fuse on its first contact and goes off delayBlowOnGrounded
// later, once, hurting each target within its radius once and nothing farther.
TEST(Grenade, FuseFromTheFirstContactAndRadius) {
    EnemyScene level;
    GameObject* near = level.AddTarget({12, 0.25f}, "Platform", "Near");
    GameObject* far = level.AddTarget({14.5f, 0.25f}, "Platform", "Far");
    GameObject* g = Instantiate(level.scene(), Template("prefabs/enemies/EnemyGrenade.json"), {10, 1.5f});
    Grenade* grenade = g->GetComponent<Grenade>();
    grenade->Init(0.5f, 7, 3, false);
    const Handle<GameObject> h = g;
    int frames = 0;
    while (!grenade->isBlowingUp && frames < 120) {
        level.Step();
        ++frames;
    }
    ASSERT_TRUE(grenade->isBlowingUp) << "it landed";
    int fuse = 0;
    while (h && fuse < 120) {
        level.Step();
        ++fuse;
    }
    EXPECT_NEAR(fuse, 30, 2) << "0.5 s of fuse";
    EXPECT_EQ(Hits(near), 1);
    EXPECT_EQ(near->GetComponent<DamageProbe>()->total, 7);
    EXPECT_EQ(Hits(far), 0);
    EXPECT_EQ(level.Count("ExplosionEffect"), 1);
}

// Set off at once, twice: one blast.
TEST(Grenade, ExplodesOnce) {
    EnemyScene level;
    GameObject* target = level.AddTarget({5, 0.25f}, "Player", "Target");
    GameObject* g = Instantiate(level.scene(), Template("prefabs/enemies/GrenadeBlast.json"), {5, 0.5f});
    g->GetComponent<Grenade>()->Init(0, 1, 1, true);
    g->GetComponent<Grenade>()->DoExplosion();
    level.Step();
    EXPECT_EQ(Hits(target), 1);
}

// The hero's power dart ends in a blast that hurts enemies around where it ended.
TEST(Grenade, ThePowerDartsBlastHurtsEnemiesAround) {
    EnemyScene level;
    ProbeEnemy* e = level.AddEnemy({5.8f, 0});
    e->hitBehavior = HITBEHAVIOR::NONE;
    ProbeEnemy* beside = level.AddEnemy({7, 0});
    beside->hitBehavior = HITBEHAVIOR::NONE;
    level.Ground({5, 1}, {0.4f, 2});  // the dart ends on this wall
    level.Step();
    GameObject* dart = Instantiate(level.scene(), Template("prefabs/player/PowerDart.json"), {3, 0.65f});
    dart->SetActive(false);
    dart->GetComponent<SimpleProjectile>()->Initialize(&level.player()->gameObject(), {1, 0}, {}, true, false,
                                                       30, 10);
    dart->SetActive(true);
    level.Run(0.4f);
    EXPECT_FALSE(dart->activeSelf());
    EXPECT_EQ(e->currentHealth, 70) << "within the blast";
    EXPECT_EQ(beside->currentHealth, 100) << "2.2 units off";
}

// A mine goes off when hurt, never by its own blast, and sets off the mines in its blast,
// each once; one farther off stays.
TEST(Miner, AChainOfMines) {
    EnemyScene level;
    std::vector<Miner*> mines;
    for (float x : {20.f, 22.f, 24.f, 30.f})
        mines.push_back(
            Instantiate(level.scene(), Template("prefabs/enemies/Mine.json"), {x, 0})->GetComponent<Miner>());
    GameObject* target = level.AddTarget({25, 0.25f}, "Platform");
    level.Step();
    mines[0]->TakeDamage(1, Vec2{}, &mines[0]->gameObject(), Vec2{});
    EXPECT_FALSE(mines[0]->hasExploded()) << "its own blast";
    mines[0]->TakeDamage(1, Vec2{}, nullptr, Vec2{});
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(mines[static_cast<size_t>(i)]->hasExploded()) << i;
    EXPECT_FALSE(mines[3]->hasExploded());
    EXPECT_EQ(Hits(target), 1) << "only the last mine's blast reaches it";
    level.Step();
    EXPECT_EQ(level.Count("Mine"), 1);
}

// A placed mine with the proximity check goes off at the first check that finds the hero;
// one made with blowUpOnStart goes off as it turns on; a freezing mine freezes enemies.
TEST(Miner, ProximityStartAndFreeze) {
    EnemyScene level;
    // A mine that goes off is destroyed at the end of that frame: the handle tells.
    Handle<Miner> mine =
        Instantiate(level.scene(), Template("prefabs/enemies/Mine.json"), {0.8f, 0})->GetComponent<Miner>();
    level.Step(5);
    ASSERT_TRUE(mine.Get());
    EXPECT_FALSE(mine->hasExploded()) << "the first check comes 0.1 s after activation";
    level.Step(2);
    EXPECT_EQ(mine.Get(), nullptr) << "gone off, and gone";
    EXPECT_EQ(level.player()->Health(), level.player()->MaxHealth() - 1);

    ProbeEnemy* e = level.AddEnemy({10, 0});
    e->hitBehavior = HITBEHAVIOR::NONE;
    level.Step();
    GameObject* o = level.scene().CreateGameObject("Bomb");
    o->SetActive(false);
    o->transform().SetPosition({11, 0});
    auto* bomb = o->AddComponent<Miner>();
    bomb->blowUpOnStart = true;
    bomb->canFreezeEnemy = true;
    bomb->damageFromCenter = 10;
    bomb->targetLayer = Layers::GetMask({"Enemies"});
    o->SetActive(true);
    EXPECT_TRUE(bomb->hasExploded());
    EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::FREEZE);
    EXPECT_EQ(e->currentHealth, 90);
}

// A bomber that gets the hero within checkRadius stops, blinks and delayBlowUp later its
// bomb hurts the hero and pushes a crate away; the bomber is gone. Without a bomb it says so
// and stays disarmed.
TEST(EnemyBomberAttack, TheBlastHurtsTheHeroAndPushesCrates) {
    EnemyScene level;
    ProbeEnemy* e = level.AddEnemy({1.5f, 0});
    e->attackType = ATTACKTYPE::BOMBER;
    auto* bomber = e->gameObject().AddComponent<EnemyBomberAttack>();
    bomber->targetPlayer = Layers::GetMask({"Player"});
    bomber->enemyBomb = Template("prefabs/enemies/EnemyBomb.json");
    bomber->damageMax = 1;
    e->bomberAttack = bomber;
    GameObject* crate = level.Spawn("Crate", {3, 0});
    level.Step();
    const Handle<ProbeEnemy> h = e;
    bomber->Attack();
    level.Step();
    EXPECT_TRUE(bomber->isBlowingUp);
    EXPECT_EQ(e->enemyState, ENEMYSTATE::IDLE);
    level.Run(0.9f);
    EXPECT_EQ(level.player()->Health(), level.player()->MaxHealth());
    level.Run(0.2f);
    EXPECT_EQ(level.player()->Health(), level.player()->MaxHealth() - 1);
    EXPECT_GT(crate->GetComponent<SimpleGravityObject>()->velocity.x, 0.f) << "pushed away from the blast";
    EXPECT_FALSE(h);

    ProbeEnemy* dud = level.AddEnemy({-1.5f, 0});
    auto* noBomb = dud->gameObject().AddComponent<EnemyBomberAttack>();
    noBomb->targetPlayer = Layers::GetMask({"Player"});
    level.Step();
    std::vector<std::string> lines;
    Log::SetCapture([&lines](LogLevel, std::string_view t) { lines.emplace_back(t); });
    noBomb->Attack();
    level.Step(3);
    Log::SetCapture({});
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "MUST PLACE THE EXPLOSION BOMB"), 1);
    EXPECT_FALSE(noBomb->allowCheckTarget);
    EXPECT_FALSE(noBomb->isBlowingUp);
}

// An arrow kills what it hits (the largest hit there is) and ends at once with its blast;
// one stuck in a wall ends once, 3 s later, and sets off one blast.
TEST(ArrowProjectile, KillsOrSticksAndEndsOnce) {
    EnemyScene level;
    level.PlacePlayer({-20, 0});
    ProbeEnemy* e = level.AddEnemy({6, 0});
    level.Step();
    GameObject* arrow = Instantiate(level.scene(), Template("prefabs/enemies/Arrow.json"), {3, 0.5f});
    auto* a = arrow->GetComponent<ArrowProjectile>();
    a->Initialize(nullptr, {1, 0}, {}, false, false, -1, 0);
    a->LayerCollision = a->LayerCollision | Layers::GetMask({"Enemies"});  // as a deflected arrow
    a->Init({12, 0}, 0);
    level.Run(0.4f);
    EXPECT_TRUE(e->isDead);
    EXPECT_LT(e->currentHealth, -2000000000);
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_EQ(level.Count("ExplosionEffect"), 1);

    level.Ground({12, 1}, {0.4f, 2});
    GameObject* second = Instantiate(level.scene(), Template("prefabs/enemies/Arrow.json"), {9, 0.5f});
    auto* b = second->GetComponent<ArrowProjectile>();
    b->Init({12, 0}, 0);
    level.Run(0.5f);
    EXPECT_TRUE(b->hasEnded()) << "stuck in the wall";
    EXPECT_TRUE(second->activeSelf());
    level.Run(2.6f);
    EXPECT_TRUE(second->activeSelf()) << "3 s from the contact";
    level.Run(0.3f);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(second->transform().parent(), nullptr) << "out of the wall for its pool";
    EXPECT_EQ(level.Count("ExplosionEffect"), 1) << "one blast";
    level.Run(1);
    EXPECT_EQ(level.Count("ExplosionEffect"), 0) << "and no more";
}

}  // namespace
}  // namespace ms
