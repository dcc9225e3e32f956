// The hero's health and abilities on a flat test floor with a level controller: the damage
// rules, death and respawn, the trigger-area contacts, the teleport and the skills.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/ICanTakeDamage.h"
#include "core/SpawnSystemHelper.h"
#include "mechanics/GhostSprites.h"
#include "mechanics/Projectile.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "player/HeroTestScene.h"
#include "player/Player.h"
#include "player/RangeAttack.h"

namespace ms {
namespace {

// Something that hits the hero and records the hits it takes back.
class HitRecorder : public Component, public ICanTakeDamage {
    MS_COMPONENT(HitRecorder, Component)
  public:
    // One entry per hit taken, in step with `times`: damages[i] arrived at game time times[i]. The
    // god-mode test relies on the pairing to measure the gap between two strikes.
    std::vector<int> damages;
    std::vector<float> times;
    // Only the amount and the moment are kept. There is no health here, so an attacker can be
    // struck back any number of times without dying.
    void TakeDamage(int damage, Vec2, GameObject*, Vec2) override {
        damages.push_back(damage);
        times.push_back(Time::time());
    }
};

}  // namespace

// The unnamed namespace is closed before this line and reopened after it, so the registration
// stands in ms itself.
MS_REGISTER_COMPONENT(HitRecorder)

namespace {

// The checkpoint table below writes its heights as plain numbers, for example {0, 0} for the
// ground point, so they hold only while this is 0.
constexpr float kFloorTop = 0;

// The hero standing on a 60-unit floor (x -30..30, top at y 0) with a GameManager in
// Playing; 40 frames have run, so the game clock is past the god-mode hit rate.
class LifeLevel {
  public:
    // Builds a running level in a fixed order: the floor first so the hero has ground for its
    // first frame, then the hero, then the GameManager, and StartGame one frame later. `configure`
    // is handed to AddPlayer and so runs before the hero's first frame, which is the place to
    // change values such as maxHealth.
    explicit LifeLevel(const std::function<void(Player&)>& configure = {}) : world_(false) {
        Box("Floor", {0, kFloorTop - 0.5f}, {60, 1}, "Ground");
        // Skipped when the scene has no pool. The entries are added before AddPlayer, because
        // AddPlayer already runs a frame.
        if (auto* pool = scene().FindObjectOfType<SpawnSystemHelper>()) {
            for (const char* shot : {"prefabs/player/SkillAShot.json", "prefabs/core/ExplosionEffect.json"}) {
                pool->objectsToPreload.push_back(PrefabRef{Resources::LoadPrefab(shot), {}});
                // Counts pair with objectsToPreload by index, so both lists must grow together.
                pool->objectsToPreloadTimes.push_back(1);
            }
        }
        player_ = world_.AddPlayer({0, kFloorTop}, configure);
        game_ = scene().CreateGameObject("GameManager")->AddComponent<GameManager>();
        game_->groundLayer = test::HeroTestScene::GroundMask();
        game_->playGameMusic = false;
        world_.Step();
        game_->StartGame();
        // 40 frames at 60 a second are 0.67 s, more than the 0.5 s expected between two god-mode
        // strikes, so the first strike of a test is not held back by the clock.
        world_.Step(40);
    }

    Scene& scene() { return world_.scene(); }
    Player& player() { return *player_; }
    GameManager& game() { return *game_; }
    void Step(int frames = 1) { world_.Step(frames); }
    // Adding 0.5 before the cast rounds to the nearest frame, so a product that lands just under a
    // whole number does not lose one: 0.05 s gives 3 frames, 0.3 s gives 18, and 0 s gives none.
    void Run(float seconds) { world_.Step(static_cast<int>(seconds * 60 + 0.5f)); }

    // `center` is the middle of the box, not its foot. The floor shows the sum: centre y -0.5 and
    // height 1 put its top at y 0.
    GameObject* Box(const std::string& name, Vec2 center, Vec2 size, const char* layer,
                    bool trigger = false) {
        GameObject* o = scene().CreateGameObject(name);
        o->SetLayer(Layers::NameToLayer(layer));
        o->transform().SetPosition(center);
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        return o;
    }

    // An attacker beside the hero (dx units along x) on `layer`.
    HitRecorder* Attacker(float dx, const char* layer = "Enemies") {
        GameObject* o = scene().CreateGameObject("Attacker");
        o->SetLayer(Layers::NameToLayer(layer));
        // The place is taken once, from where the hero stands now, so the attacker does not follow
        // a hero that moves later. It gets no collider, which leaves Hit as the way its damage
        // reaches the hero.
        o->transform().SetPosition(player().transform().position() + Vec2{dx, 0.5f});
        return o->AddComponent<HitRecorder>();
    }

    // Calls the hero's TakeDamage directly, without physics. Both vectors are zero, so a push seen
    // after the hit comes from the hero's own rules. A null `by` means a hit with no instigator.
    void Hit(HitRecorder* by, int damage = 1) {
        player().TakeDamage(damage, {0, 0}, by ? &by->gameObject() : nullptr, {0, 0});
    }

  private:
    // Holds the engine and with it the scene that player_ and game_ point into, so nothing taken
    // from a LifeLevel may be used after it is gone. The tests therefore build one level per case
    // and keep all pointers inside that scope.
    test::HeroTestScene world_;
    Player* player_ = nullptr;
    GameManager* game_ = nullptr;
};

// MoveLeft turns the hero at once and StopMove clears the input again, so it faces left without
// walking off. It needs a hero that is playing, since moves are ignored otherwise.
void FaceLeft(Player& p) {
    p.MoveLeft();
    p.StopMove();
}

// Each row gets a fresh level, because a hit leaves a blink behind that would swallow the next
// one. No frame runs between the setup, the hit and the checks, so health and velocity are seen
// exactly as TakeDamage left them.
TEST(PlayerDamage, RulesTable) {
    struct Case {
        const char* name;
        std::function<void(LifeLevel&)> setup;
        bool instigator;
        float dx;  // attacker's x relative to the hero
        const char* layer;
        int health;       // after the hit, from 3
        // A 0 here means "unchanged" rather than "standing still": the check then compares with
        // the speed before the hit, which a setup such as the dash may have altered.
        float knockX;     // velocity.x right after the hit
        int counterHits;  // god-mode hits the attacker took back
    };
    const auto none = [](LifeLevel&) {};
    const auto shield = [](LifeLevel& l) { l.player().UseShield(true); };
    const auto god = [](LifeLevel& l) { l.player().InitGodmode(); };
    const std::vector<Case> cases = {
        {"an ordinary hit hurts and blinks, no push", none, true, 1, "Enemies", 2, 0, 0},
        {"a hit without instigator hurts, no push", none, false, 0, "Enemies", 2, 0, 0},
        {"a second hit while blinking is dropped", [](LifeLevel& l) { l.Hit(nullptr); }, true, 1, "Enemies",
         2, 0, 0},
        {"shield, attacker in front at +1: blocked, pushed left", shield, true, 1, "Enemies", 3, -10, 0},
        {"shield, attacker behind at -1: taken", shield, true, -1, "Enemies", 2, 0, 0},
        {"shield, attacker within 0.2 in front: taken", shield, true, 0.15f, "Enemies", 2, 0, 0},
        {"shield facing left, attacker at -1: blocked, pushed right",
         [](LifeLevel& l) {
             // Facing left turns the attacker at -1 into the one in front. It mirrors the +1 row,
             // so the push changes from -10 to 10.
             FaceLeft(l.player());
             l.player().UseShield(true);
         },
         true, -1, "Enemies", 3, 10, 0},
        {"shield without instigator: nothing", shield, false, 0, "Enemies", 3, 0, 0},
        {"god mode, enemy on Enemies: hit back for 50", god, true, 1, "Enemies", 3, 0, 1},
        {"god mode, hazard on another layer: nothing", god, true, 1, "Trigger", 3, 0, 0},
        {"god mode without instigator: nothing", god, false, 0, "Enemies", 3, 0, 0},
        {"during skill A: immune", [](LifeLevel& l) { ASSERT_TRUE(l.player().BeginSkillA()); }, true, 1,
         "Enemies", 3, 0, 0},
        {"while hiding: immune", [](LifeLevel& l) { l.player().isSkillHidingWorking = true; }, true, 1,
         "Enemies", 3, 0, 0},
        {"dashing over objects: immune", [](LifeLevel& l) { l.player().Dogge(false); }, true, 1, "Enemies", 3,
         0, 0},
        {"not playing: immune", [](LifeLevel& l) { l.player().PausePlayer(true); }, true, 1, "Enemies", 3, 0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LifeLevel level;
        Player& p = level.player();
        // The health column counts down from 3, so a different starting value would make every row
        // meaningless.
        ASSERT_EQ(p.Health(), 3);
        c.setup(level);
        // Created even for rows without an instigator, so that the empty list of strikes can be
        // checked there too.
        HitRecorder* attacker = level.Attacker(c.dx, c.layer);
        // Read after the setup, so a speed the setup itself gave the hero is not taken for a push.
        const float vxBefore = p.velocity.x;
        level.Hit(c.instigator ? attacker : nullptr);
        EXPECT_EQ(p.Health(), c.health);
        if (c.knockX != 0)
            EXPECT_FLOAT_EQ(p.velocity.x, c.knockX);
        else
            EXPECT_FLOAT_EQ(p.velocity.x, vxBefore) << "no push";
        // The round brackets matter: they make a list of counterHits entries of 50, empty for 0,
        // whereas braces would make the two-element list {counterHits, 50}.
        EXPECT_EQ(attacker->damages, std::vector<int>(c.counterHits, 50));
        // In this table a lost health point and the blink go together. The "second hit" row is
        // blinking from its first hit, which is also the one that took it to 2.
        EXPECT_EQ(p.isBlinking, c.health < 3);
    }
}

// With maxHealth 1 set before the first frame a single hit is fatal. Unlike an ordinary hit, this
// one does push: away from the attacker, so one at +1 gives -10 and one at -1 gives 10.
TEST(PlayerDamage, TheKillingHitPushesTheHeroAwayAndEndsTheRun) {
    for (float dx : {1.f, -1.f}) {
        SCOPED_TRACE(dx);
        LifeLevel level([](Player& p) { p.maxHealth = 1; });
        level.Hit(level.Attacker(dx), 1);
        EXPECT_EQ(level.player().Health(), 0);
        EXPECT_TRUE(level.player().isDead);
        EXPECT_FALSE(level.player().isPlaying());
        EXPECT_NE(level.game().State, GameManager::GameState::Playing);
        EXPECT_FLOAT_EQ(level.player().velocity.x, dx > 0 ? -10.f : 10.f);
    }
}

// The gap must be strictly more than 0.5 s, which is about 31 frames. Strikes therefore fall near
// frames 0, 31 and 62; a fourth would need about frame 93, beyond the 66 that run.
TEST(PlayerDamage, GodModeHitsBackTouchingEnemiesAtMostEveryHalfSecond) {
    LifeLevel level;
    level.player().InitGodmode();
    HitRecorder* enemy = level.Attacker(0.5f);
    for (int f = 0; f < 66; ++f) {  // 1.1 s of contact damage every frame
        level.Hit(enemy);
        level.Step();
    }
    EXPECT_EQ(level.player().Health(), 3);
    ASSERT_EQ(enemy->damages, (std::vector<int>{50, 50, 50}));
    for (size_t i = 1; i < enemy->times.size(); ++i) EXPECT_GT(enemy->times[i] - enemy->times[i - 1], 0.5f);
}

TEST(PlayerDamage, GodModeEndsAfterItsTimeWithEitherLook) {
    for (Player::GodType look : {Player::GodType::Blinking, Player::GodType::FX}) {
        SCOPED_TRACE(static_cast<int>(look));
        LifeLevel level([look](Player& p) { p.godEffectType = look; });
        Player& p = level.player();
        p.InitGodmode();
        // Three frames are enough for the blinking look to show its colour, while the FX look must
        // leave the sprite's colour alone.
        level.Run(0.05f);
        const bool tinted = p.imageCharacterSprite->color == p.godBlinkColor;
        EXPECT_EQ(tinted, look == Player::GodType::Blinking);
        // That makes 6.85 s since the start, just short of the 7 s. The next wait takes it to 8.35
        // s, well past the end.
        level.Run(6.8f);
        EXPECT_TRUE(p.GodMode);
        level.Run(1.5f);  // 7 s, give or take a frame per wait
        EXPECT_FALSE(p.GodMode);
        // The blink may end on a tinted frame, so the plain colour has to be put back explicitly.
        EXPECT_EQ(p.imageCharacterSprite->color, Color::White());
        level.Hit(level.Attacker(1));
        EXPECT_EQ(p.Health(), 2) << "hurt again once god mode is over";
    }
}

// The boosts start at 0 and 0.5 s and last 1 s each. At 1.1 s the first has ended and set the
// speed factor to 1, although the second would have run until 1.5 s. Anyone who changes this
// overlap must change the expectations here.
TEST(PlayerBoost, BoostsOverlapAndTheFirstToEndResetsTheSpeed) {
    LifeLevel level;
    Player& p = level.player();
    GhostSprites* trail = p.ghostSprite();
    ASSERT_NE(trail, nullptr);
    p.SpeedBoost(2, 1, true);
    EXPECT_FLOAT_EQ(p.mulSpeedc, 2);
    EXPECT_TRUE(trail->allowGhost());
    level.Run(0.5f);
    p.SpeedBoost(3, 1, false);
    // The later factor replaces the earlier one: 3, not 2 x 3 = 6.
    EXPECT_FLOAT_EQ(p.mulSpeedc, 3);
    level.Run(0.6f);
    EXPECT_FLOAT_EQ(p.mulSpeedc, 1) << "the first boost's end";
    EXPECT_FALSE(trail->allowGhost());
    p.MoveRight();
    level.Run(1);
    // The run speed is approached gradually, hence the full second of running and the tolerance.
    // The second boost's end at 1.5 s has also passed by now and must not have disturbed the
    // speed.
    EXPECT_NEAR(p.velocity.x, p.moveSpeed, 0.05f);
}

TEST(PlayerHealth, ThreeSpacedHitsEndTheRunAndHitsWithinTheBlinkCountOnce) {
    LifeLevel level;
    Player& p = level.player();
    HitRecorder* enemy = level.Attacker(2);
    std::vector<int> health;
    // The waits put the hits at 0, 0.3, 0.6 and 1.2 s. The one at 0.3 s is dropped and the one at
    // 0.6 s counts, so the blink has to last longer than 0.3 s and less than 0.6 s.
    for (float wait : {0.f, 0.3f, 0.3f, 0.6f}) {  // the second hit falls inside the first blink
        level.Run(wait);
        level.Hit(enemy);
        health.push_back(p.Health());
    }
    EXPECT_EQ(health, (std::vector<int>{2, 2, 1, 0}));
    EXPECT_TRUE(p.isDead);
    EXPECT_NE(level.game().State, GameManager::GameState::Playing);
}

TEST(PlayerHealth, GiveHealthNeverExceedsMaxHealth) {
    struct Case {
        int damage, give, health;
    };
    // Starting from 3, the rows give 3 + 1 capped at 3, 3 - 2 + 1 = 2, 3 - 2 + 5 = 6 capped at 3,
    // and 3 - 1 + 1 = 3.
    for (const Case c : {Case{0, 1, 3}, Case{2, 1, 2}, Case{2, 5, 3}, Case{1, 1, 3}}) {
        SCOPED_TRACE(std::to_string(c.damage) + " " + std::to_string(c.give));
        LifeLevel level;
        // The whole damage goes into one hit, since a second one would be lost in the blink.
        if (c.damage > 0) level.Hit(nullptr, c.damage);
        level.player().GiveHealth(c.give, nullptr);
        EXPECT_EQ(level.player().Health(), c.health);
    }
}

TEST(PlayerRespawn, ComesBackAtTheCheckpointWithFullHealthAndOneAndAHalfSecondsOfGrace) {
    LifeLevel level;
    Player& p = level.player();
    // The zone covers y 0.5 to 3.5 and does not touch the floor, so a stored height of 0 can only
    // come from the ground below it.
    GameObject* checkpoint = level.Box("Checkpoint", {6, kFloorTop + 2}, {1, 3}, "Trigger", true);
    checkpoint->SetTag("Checkpoint");
    level.Step();
    p.MoveRight();
    ASSERT_TRUE([&] {
        // The zone begins at x 5.5, which takes roughly 2 s at 3 units a second. The 180 frames
        // leave a margin, and a checkpoint that is missed fails the assertion instead of looping
        // for ever.
        for (int f = 0; f < 180 && level.game().currentCheckpoint.x < 5; ++f) level.Step();
        return level.game().currentCheckpoint.x > 5;
    }());
    p.StopMove();
    const Vec2 respawn = level.game().currentCheckpoint;
    EXPECT_NEAR(respawn.x, 6, 1e-4f);
    EXPECT_NEAR(respawn.y, kFloorTop, 1e-3f) << "the ground under the checkpoint";

    // Moved far from the checkpoint first, so that coming back to x 6 is a visible jump.
    level.player().transform().SetPosition({-10, kFloorTop});
    level.Hit(nullptr, 3);
    ASSERT_TRUE(p.isDead);
    level.Run(1);
    level.game().Continue();
    EXPECT_FALSE(p.isDead);
    // The hero is in play at once after Continue, but the level's own State follows only when the
    // grace time ends, as checked further down.
    EXPECT_TRUE(p.isPlaying());
    EXPECT_EQ(p.Health(), 3);
    EXPECT_NEAR(p.transform().position().x, respawn.x, 1e-4f);
    EXPECT_NEAR(p.transform().position().y, respawn.y, 1e-3f);

    // Seven blink cycles of 0.2 s fit the 1.5 s; the level is back in play after 1.5 s.
    HitRecorder* enemy = level.Attacker(1);
    level.Run(1.3f);
    EXPECT_TRUE(p.isBlinking);
    level.Hit(enemy);
    EXPECT_EQ(p.Health(), 3) << "still in the grace time";
    EXPECT_NE(level.game().State, GameManager::GameState::Playing);
    // 1.3 + 0.4 = 1.7 s since the return, so both the blink and the 1.5 s wait of the level are
    // over.
    level.Run(0.4f);
    EXPECT_FALSE(p.isBlinking);
    EXPECT_EQ(level.game().State, GameManager::GameState::Playing);
    level.Hit(enemy);
    EXPECT_EQ(p.Health(), 2) << "the grace time is over";
}

TEST(PlayerContacts, CheckpointsAndKillZones) {
    struct Case {
        const char* name;
        const char* tag;  // nullptr: untagged
        Vec2 at;          // centre of the 1 x 3 trigger zone
        bool dies;
        bool storesCheckpoint;
        Vec2 checkpoint;
    };
    // The floor does lie 200 units below the second checkpoint; that is too far to count as its
    // ground, so the zone's own position is stored.
    const std::vector<Case> cases = {
        {"checkpoint 2 above the ground stores the ground point", "Checkpoint", {0, 2}, false, true, {0, 0}},
        {"checkpoint over a pit stores its own position", "Checkpoint", {0, 200}, false, true, {0, 200}},
        {"a dead zone ends the run", "DeadZone", {0, 1}, true, false, {}},
        {"the same zone untagged does nothing", nullptr, {0, 1}, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LifeLevel level;
        Player& p = level.player();
        // The level has a checkpoint of its own from the start, so "stores nothing" means
        // unchanged from this value.
        const Vec2 before = level.game().currentCheckpoint;
        GameObject* zone = level.Box("Zone", c.at, {1, 3}, "Trigger", true);
        if (c.tag) zone->SetTag(c.tag);
        level.Step();
        // The hero is put into the zone by code (it moves, so the contact is reported).
        p.transform().SetPosition(c.at + Vec2{0, -1});
        // The hero's feet are 1 below the zone's centre, inside its 3 units of height, so one
        // frame has to be enough to report the contact.
        level.Step();
        EXPECT_EQ(p.isDead, c.dies);
        EXPECT_EQ(level.game().State != GameManager::GameState::Playing, c.dies);
        const Vec2 stored = level.game().currentCheckpoint;
        const Vec2 expected = c.storesCheckpoint ? c.checkpoint : before;
        EXPECT_NEAR(stored.x, expected.x, 1e-3f);
        EXPECT_NEAR(stored.y, expected.y, 1e-3f);
    }
}

TEST(PlayerTeleport, FadesOutMovesWaitsAndFadesInWithoutControl) {
    LifeLevel level;
    Player& p = level.player();
    GameObject* destination = level.scene().CreateGameObject("Destination");
    destination->transform().SetPosition({12, kFloorTop});
    p.Teleport(*destination, 0.5f);
    EXPECT_FALSE(p.isPlaying());
    SpriteRenderer* body = p.imageCharacterSprite.Get();
    ASSERT_NE(body, nullptr);
    // -1 means "not seen yet". An event that never comes keeps it and fails the frame comparison
    // below.
    int invisibleAt = -1, movedAt = -1, backAt = -1;
    for (int f = 1; f <= 120 && backAt < 0; ++f) {
        // The pushing stops at frame 40, well before control returns near frame 71, so no leftover
        // input moves the hero away from x 12.
        if (f < 40) p.MoveRight();  // ignored while fading out and waiting
        level.Step();
        if (invisibleAt < 0 && body->color.a <= 0) invisibleAt = f;
        // Any x past 11 counts as moved: the jump goes from 0 to 12 in one go, and walking could
        // not cover that in the time.
        if (movedAt < 0 && p.transform().position().x > 11) movedAt = f;
        if (p.isPlaying() && body->color.a >= 1) backAt = f;
        if (f < 40) EXPECT_FLOAT_EQ(p.input.x, 0) << "frame " << f;
    }
    // About 1/3 s out, 0.5 s waiting plus one frame, about 1/3 s in (frames of 1/60 s).
    EXPECT_NEAR(invisibleAt, 20, 1);
    EXPECT_NEAR(movedAt, 21, 1);
    EXPECT_NEAR(backAt, 20 + 30 + 1 + 20, 3);
    EXPECT_EQ(body->color, Color::White());
    EXPECT_NEAR(p.transform().position().x, 12, 0.05f);
}

TEST(PlayerSkills, RefusedWhileTheOtherSkillRunsOrTheShieldIsUp) {
    struct Case {
        const char* name;
        std::function<void(Player&)> setup;
        bool skillA, hide;  // whether each may start
    };
    const std::vector<Case> cases = {
        {"idle", [](Player&) {}, true, true},
        {"skill A running", [](Player& p) { ASSERT_TRUE(p.BeginSkillA()); }, false, false},
        {"hiding", [](Player& p) { p.isSkillHidingWorking = true; }, false, false},
        {"shield up", [](Player& p) { p.UseShield(true); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Each skill is tried in its own level, because starting skill A would itself make the
            // hide skill refuse.
            LifeLevel level;
            c.setup(level.player());
            EXPECT_EQ(level.player().BeginSkillA(), c.skillA);
        }
        {
            LifeLevel level;
            c.setup(level.player());
            EXPECT_EQ(level.player().BeginSkillHide(), c.hide);
            EXPECT_EQ(level.player().hidingObjTemp.Get() != nullptr, c.hide)
                << "a refused skill starts nothing";
        }
    }
}

// The lock is bracketed by looking at 3.4 s and at 3.6 s. MoveRight is pressed once, during the
// lock; the input is kept, and the hero walks off by itself when the skill ends.
TEST(PlayerSkills, SkillALocksTheHeroForThreeAndAHalfSeconds) {
    LifeLevel level;
    Player& p = level.player();
    const Vec2 at = p.transform().position();
    ASSERT_TRUE(p.BeginSkillA());
    p.MoveRight();
    level.Run(3.4f);
    EXPECT_TRUE(p.isSkillAWorking);
    EXPECT_NEAR(p.transform().position().x, at.x, 1e-4f) << "no update while the skill runs";
    level.Run(0.2f);
    EXPECT_FALSE(p.isSkillAWorking);
    level.Run(0.5f);
    EXPECT_GT(p.transform().position().x, at.x + 0.5f) << "moving again";
}

TEST(PlayerSkills, TheSkillAShotLeavesTheFirePointTheWayTheHeroFaces) {
    for (bool faceLeft : {false, true}) {
        SCOPED_TRACE(faceLeft ? "facing left" : "facing right");
        LifeLevel level([](Player& p) {  // not the shot template's own 100 and 10
            p.skillADamage = 77;
            p.skillAProjectileSpeed = 12;
        });
        Player& p = level.player();
        if (faceLeft) FaceLeft(p);
        // Calls the firing step directly, without BeginSkillA. No frame runs afterwards, so the
        // shot is still exactly at the fire point when it is compared.
        p.AnimSkillActionA();
        Projectile* shot = nullptr;
        for (Projectile* candidate : level.scene().FindObjectsOfType<Projectile>())
            if (candidate->gameObject().name().starts_with("SkillAShot")) shot = candidate;
        ASSERT_NE(shot, nullptr);
        EXPECT_TRUE(shot->gameObject().activeSelf());
        EXPECT_EQ(shot->Owner(), &p.gameObject());
        EXPECT_EQ(shot->Direction(), (Vec2{faceLeft ? -1.f : 1.f, 0}));
        EXPECT_EQ(shot->Damage, 77);
        EXPECT_FLOAT_EQ(shot->Speed, 12);
        auto* range = p.GetComponent<RangeAttack>();
        ASSERT_NE(range, nullptr);
        const Vec2 firePoint = range->FirePoint->transform().position();
        EXPECT_NEAR(shot->transform().position().x, firePoint.x, 1e-4f);
        EXPECT_NEAR(shot->transform().position().y, firePoint.y, 1e-4f);
    }
}

// Checks the count stored in the RangeAttack next to the Player; no dart is thrown.
TEST(PlayerSkills, TripleDartsMakeEveryNormalThrowThreeDarts) {
    LifeLevel level;
    auto* range = level.player().GetComponent<RangeAttack>();
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->normalSpeadBullet, 1);
    level.player().SetTripleDarts();
    EXPECT_EQ(range->normalSpeadBullet, 3);
}

TEST(PlayerSkills, HidingTakesTheHeroOutAndHidingOffBringsItBackAtTheStone) {
    LifeLevel level;
    Player& p = level.player();
    level.Hit(nullptr);  // blinking when the hiding starts
    ASSERT_TRUE(p.isBlinking);
    ASSERT_TRUE(p.BeginSkillHide());
    level.Step(2);
    EXPECT_FALSE(p.gameObject().activeSelf());
    GameObject* stone = p.hidingObjTemp.Get();
    ASSERT_NE(stone, nullptr);
    // The stone is moved while the hero is away, so x 4 on return proves the hero comes back at
    // the stone and not where it vanished.
    stone->transform().SetPosition({4, kFloorTop});
    level.Run(1);
    p.HidingOff();
    EXPECT_TRUE(p.gameObject().activeSelf());
    EXPECT_FALSE(p.isSkillHidingWorking);
    EXPECT_NEAR(p.transform().position().x, 4, 1e-4f);
    EXPECT_FALSE(p.isBlinking) << "the blink stopped with the object must not leave the hero immune";
    // The stone's removal shows one frame after HidingOff, so the pointer is tested only after
    // this step.
    level.Step();
    EXPECT_EQ(p.hidingObjTemp.Get(), nullptr) << "the stone is gone";
    level.Hit(nullptr);
    // 3 less the hit before hiding and this one. Had the blink flag survived, the second hit would
    // have been dropped and the health would be 2.
    EXPECT_EQ(p.Health(), 1);
}

// HidingOff is never called here; the hero is still away at 0.9 s and back at 1.1 s by the timer
// alone.
TEST(PlayerSkills, HidingEndsByItselfAfterItsTime) {
    LifeLevel level([](Player& p) { p.skillHideTimer = 1; });
    Player& p = level.player();
    ASSERT_TRUE(p.BeginSkillHide());
    level.Run(0.9f);
    EXPECT_FALSE(p.gameObject().activeSelf());
    level.Run(0.2f);
    EXPECT_TRUE(p.gameObject().activeSelf());
    EXPECT_FALSE(p.isSkillHidingWorking);
}

// The stone does not fall, so hiding is refused in the air (a dash included); and a dash
// the hero was in when it went away is over when it comes back, not carried on.
TEST(PlayerSkills, HidingNeedsTheGroundAndEndsADashBegunJustBefore) {
    {
        LifeLevel level;
        Player& p = level.player();
        p.Jump();
        level.Step(5);
        ASSERT_FALSE(p.isGrounded());
        EXPECT_FALSE(p.BeginSkillHide());
        EXPECT_EQ(p.hidingObjTemp.Get(), nullptr);
        // A held jump lasts about 0.8 s, so after another second the hero stands again. The same
        // hero may now hide, which shows that the refusal left nothing behind.
        level.Run(1);
        ASSERT_TRUE(p.isGrounded());
        EXPECT_TRUE(p.BeginSkillHide());
    }
    {
        // A dash is off the ground, so the hide press after it is refused; the hero going
        // away (as hiding makes it) mid-dash must still end the dash.
        LifeLevel level;
        Player& p = level.player();
        p.Dogge(false);
        level.Step();
        ASSERT_TRUE(p.isDogging());
        EXPECT_FALSE(p.BeginSkillHide());
        p.gameObject().SetActive(false);
        level.Run(1);
        p.gameObject().SetActive(true);
        // Taken after the hero is back, so only movement after its return is measured.
        const float x = p.transform().position().x;
        level.Step(6);
        EXPECT_FALSE(p.isDogging());
        EXPECT_LT(std::fabs(p.transform().position().x - x), 0.05f) << "the dash went on after hiding";
    }
}

}  // namespace
}  // namespace ms
