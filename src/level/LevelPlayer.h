#pragma once
// How the level objects find the player and tell the player's collider from others.
// "The player" is the one GameManager holds; a scene without a GameManager (a test, a
// viewer scene) falls back to the first Player in it.
#include "platform/scene/Layers.h"

namespace ms {

class Collider2D;
class Component;
class ILevelPlayer;
class Player;
class Scene;

class LevelPlayer {
  public:
    LevelPlayer() = delete;

    // The level's player, or null; an inactive (hiding) player is found as well.
    static Player* Find(Scene& scene);
    // The Player component on the collider's own object, or null.
    static Player* Owning(const Collider2D& collider);
    // Owning(), but only while that player is playing (isPlaying).
    static Player* Playing(const Collider2D& collider);
    // The level operations of the player's object, or null after a warning line naming the
    // asking object `caller` and the `operation` that is skipped.
    static ILevelPlayer* Operations(Player& player, const Component& caller, const char* operation);
    // GameManager's state is Playing (false without a GameManager).
    static bool GameIsPlaying();
    // GameManager's playerLayer, or the layer named "Player" when it has none.
    static LayerMask PlayerMask();
};

}  // namespace ms
