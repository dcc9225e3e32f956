#pragma once
// The hero's life: health, a hit judged against the shield and god mode, the knockback,
// the blinking grace time after a surviving hit and after a respawn, death and respawn.
//
// A surviving hit, and a respawn, make the hero blink: it takes no damage while whole
// cycles of 0.2 s (tinted, then white) fit half the grace time, so a grace of 0.5 s blinks
// 0.4 s and the 1.5 s after a respawn 1.4 s. The blink is a routine of the Player
// component (it stops with the hero's object); this part provides its body.
#include "platform/math/Vec2.h"
#include "platform/routine/Routine.h"

namespace ms {

class GameObject;
class Player;

class PlayerLife {
  public:
    explicit PlayerLife(Player& hero) : hero_(hero) {}
    PlayerLife(const PlayerLife&) = delete;
    PlayerLife& operator=(const PlayerLife&) = delete;

    void TakeDamage(int damage, GameObject* instigator, Vec2 hitPoint);
    void GiveHealth(int hearts);
    void Kill();
    void RespawnAt(Vec2 position);
    // Blinks for the grace time `time`; a blink already running is replaced.
    void StartBlinking(float time);
    // The blink cycles of the body sprite alone (god mode's blinking effect uses them too).
    Routine BlinkSpriteCo(float time);
    // The object went inactive and its routines were stopped: ends a blink cut short.
    void OnDisable();

  private:
    Routine BlinkCo(float time);
    // TakeDamage's steps: true when the shield took the hit.
    bool ShieldBlocks(const GameObject& instigator);
    void GodCounterHit(GameObject* instigator);
    void Hurt(int damage, GameObject* instigator, Vec2 hitPoint);
    void Knockback(const GameObject& instigator);

    Player& hero_;
    RoutineHandle blinking_;
};

}  // namespace ms
