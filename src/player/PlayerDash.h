#pragma once
// The hero's dash: a straight sideways shot at `speedDogge` for `timeDogge` seconds with no
// gravity, the ghost trail, the dash layer (`IgnoreAll` for an OverObject dash), the stop
// flush against a wall in the way and the damage line it drags through what it crosses.
// Its tuning and the state others read (`isDogging`, `doggeDirection`, `lastPosX`,
// `doggePowerBar`) are the Player's reflected fields; this part keeps the rest.
#include <vector>

#include "platform/physics/Physics2D.h"

namespace ms {

class Player;

class PlayerDash {
  public:
    explicit PlayerDash(Player& hero) : hero_(hero) {}
    PlayerDash(const PlayerDash&) = delete;
    PlayerDash& operator=(const PlayerDash&) = delete;

    // Player::Dogge: starts a dash unless the hero's state refuses it.
    void Start();
    // Player::StopDogge, the timed end of a dash: also stops the fall.
    void Stop();
    // The late update's dash step; true when the dash ended and the rest of the frame is
    // skipped (out of energy, or a wall in the way).
    bool Step();
    // Hurts what the dash crossed since last frame; run after the motor moved.
    void Damage();
    // Keeps the hero's object on its dash layer while dashing and on "Player" otherwise.
    void UpdateLayer();

  private:
    // The early end (a wall, no energy): the trail off and the air jumps back.
    void End();

    Player& hero_;
    std::vector<RaycastHit2D> hits_;  // reused every frame of a dash
    int layerWarned_ = 0;             // bits of the layer names already reported missing
};

}  // namespace ms
