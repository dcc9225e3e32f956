#pragma once
// What the small stand-alone enemies share once a hit has killed them: the loot drop, their
// colliders going quiet, and the way the body leaves by its DIEBEHAVIOR:
//   FALLOUT  pops up at kPop with the motor's collision handling off, falls at kGravity
//            through the level and is destroyed kLinger seconds later;
//   BLOWUP   a pooled destroy effect at the body, and the body destroyed at once;
//   NORMAL   the body is destroyed kLinger seconds later (it shows its last frame meanwhile).
//
// The loot drop is asked by name ("SpawnItem" on every component of the body), so an enemy
// carries one or not without knowing its class.
#include "enemies/Enemy.h"
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/math/Vec2.h"

namespace ms {

class Component;
class GameObject;
class Rigidbody2D;
class Transform;

class SimpleEnemyDeath {
  public:
    static constexpr Vec2 kPop{0, 8};      // units per second up as a FALLOUT starts
    static constexpr float kGravity = 35;  // units per second squared while falling out
    static constexpr float kLinger = 1;    // seconds a FALLOUT or NORMAL body stays

    static void DropLoot(GameObject& body);
    // The one-hit ending of the small creatures: `effect` (if set) at the body, with the
    // body's rotation when `keepRotation`, `sound` at `volume`, the loot, and the body
    // destroyed at once.
    static void Vanish(Component& owner, const PrefabRef& effect, bool keepRotation,
                       const AudioClipRef& sound, float volume);
    // The score of a kill, given to the level's points.
    static void Reward(int points);
    // Every collider of the body off; with `children`, those of its children as well.
    static void SilenceColliders(GameObject& body, bool children);

    // Turns the body dynamic and gives it the speed `force` gives it in one physics step
    // (set as speed: a body that was kinematic until now takes no force in this step).
    static void Launch(Rigidbody2D& body, Vec2 force);

    // Starts the ending of `owner`'s object; a FALLOUT body is then moved by Fall each frame.
    void Begin(DIEBEHAVIOR how, Component& owner, const PrefabRef& destroyEffect);
    void Fall(Transform& body, float dt);
    bool falling() const { return falling_; }

  private:
    Vec2 velocity_{};
    bool falling_ = false;
};

}  // namespace ms
