#pragma once
// What the level controller asks of the player character. The player component
// implements it; GameManager finds "the first component implementing IPlayer" in the
// scene, so a level without a player (an empty test level, a menu) simply has none and
// the calls are skipped with a log line.
#include "platform/math/Vec2.h"

namespace ms {

class IPlayer {
  public:
    virtual ~IPlayer() = default;
    // Dies in place while the continue offer is open.
    virtual void Kill() = 0;
    // Comes back to life at a world point (the last checkpoint).
    virtual void RespawnAt(Vec2 position) = 0;
    // The level is over: stop taking input.
    virtual void GameFinish() = 0;
};

}  // namespace ms
