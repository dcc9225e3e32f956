#pragma once
// What the two bosses of fixed behaviour (BOSS_2, the stone thrower, and BOSS_3, the flyer)
// share: health and its floating bar, the white hit blink, and the death. They are plain
// damage takers, no BossManager: the arena's trigger (or anything else) starts them with the
// operation "Play" sent by name to their object.
//
// A hit that leaves it alive blinks it white, plays hurtSound and sets the animation trigger
// "hurt" (the art's flinch). Death, below 1 health: deadSound, animation trigger "Dead", its box and circle
// colliders off, the body left to the boss (OnDeathBody). With isBoss the level is finished at once with
// three stars; without, it dies like an ordinary enemy: its item spawner drops the loot and 2 s later
// ("DisableBoss") deadFX shows where it was and the object is destroyed.
#include <cstdint>
#include <random>

#include "core/ICanTakeDamage.h"
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class Animator;
class HealthBarEnemyNew;
class Player;
class Rigidbody2D;
class SpriteRenderer;

class FixedBoss : public Component, public ICanTakeDamage {
    MS_COMPONENT(FixedBoss, Component)
  public:
    static constexpr float kDisableDelay = 2;

    bool isBoss = false;
    int health = 500;
    int currentHealth = 500;
    AudioClipRef deadSound;
    AudioClipRef hurtSound;
    Vec2 healthBarOffset{0, 1.5f};
    Handle<HealthBarEnemyNew> healthBar;
    PrefabRef deadFX;
    bool isDead = false;
    float blinking = 1.5f;
    Handle<SpriteRenderer> characterImage;  // the sprite on this object when left empty
    Color whiteMaterial{1, 1, 1, 0.35f};    // the blink's tint

    // Starts the fight; only the first call counts.
    void Play();
    bool isPlaying() const { return isPlaying_; }
    void TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2 hitPoint) override;
    void DisableBoss();

    // The trace's view: a boss (isBoss) fights from Play until its death.
    bool IsFighting() const { return isBoss && isPlaying_ && !isDead; }
    // The random intervals draw from this; a test seeds it to repeat a fight.
    void SeedRandom(std::uint32_t seed) { random_.seed(seed); }

    void Start() override;
    static void Reflect(TypeBuilder<FixedBoss>& t);

  protected:
    // The boss's own start (Play's first call).
    virtual void OnPlay() {}
    // After every hit that counted, the fatal one included.
    virtual void OnHit() {}
    // What the rigid body does at death.
    virtual void OnDeathBody(Rigidbody2D&) {}

    Player* ThePlayer() const;
    float RandomRange(float a, float b);
    void Trigger(const char* name);
    void SetBool(const char* name, bool value);
    static bool GameIsPlaying();

    Handle<Rigidbody2D> body_;
    Handle<Animator> anim_;
    std::mt19937 random_;

  private:
    void Die();

    Color ownTint_ = Color::White();
    bool isPlaying_ = false;
};

}  // namespace ms
