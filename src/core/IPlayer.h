#pragma once
// What the rest of the game asks of the player character: the level controller kills,
// respawns and finishes it; the camera reads where its box is, where it faces and which
// way it is steered; look points and talks hold it still. The player component implements
// it; FindScenePlayer gives GameManager's player, or else the first component implementing
// IPlayer in the scene, so a level without a player (an empty test level, a menu) simply
// has none and callers skip what they wanted.
#include "platform/math/Vec2.h"

namespace ms {

class Component;
class Scene;

class IPlayer {
  public:
    virtual ~IPlayer() = default;
    // Dies in place while the continue offer is open.
    virtual void Kill() = 0;
    // Comes back to life at a world point (the last checkpoint).
    virtual void RespawnAt(Vec2 position) = 0;
    // The level is over: stop taking input.
    virtual void GameFinish() = 0;

    // The reads below have the answers of a player without a body, so a stand-in player
    // (a test probe, a cutscene actor) implements only what it needs.
    // The hero's solid box in world units; false when it has none.
    virtual bool FocusBounds(Vec2& min, Vec2& max) const { return false; }
    // The steering the player gives now (stick or keys, each axis -1 to 1).
    virtual Vec2 SteeringInput() const { return {}; }
    // The horizontal steering the motor last received, -1 to 1.
    virtual float MoveInputX() const { return 0; }
    virtual bool IsFacingRight() const { return true; }
    // Standing on something (the camera settles its height on landings).
    virtual bool IsGrounded() const { return false; }
    // What the HUD shows of the hero's life.
    virtual int Health() const { return 0; }
    virtual int MaxHealth() const { return 0; }
    // Holds the hero still and deaf to input (true) or gives it back (false).
    virtual void Frozen(bool frozen) {}
};

// The scene's player: GameManager's when there is one, else the first found; null if none.
IPlayer* FindScenePlayer(Scene& scene);
// The player's component (for its object and transform); null for null.
Component* PlayerComponent(IPlayer* player);

}  // namespace ms
