/*
 * Looks up the player, its components and the game state for level objects. Finding goes through
 * GameManager first and then the scene, while collider questions look at the collider's own
 * object. Nothing is cached, so each call reflects the current state and callers must handle null.
 */
#include "level/LevelPlayer.h"

#include "core/GameManager.h"
#include "core/GameplayNames.h"
#include "core/ILevelPlayer.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"

namespace ms {

Player* LevelPlayer::Find(Scene& scene) {
    // A held object that is not a Player fails the cast and falls through to the scene search,
    // just like a missing GameManager.
    if (const GameManager* game = GameManager::Instance.Get())
        if (auto* p = dynamic_cast<Player*>(game->Player.Get())) return p;
    return scene.FindObjectOfType<Player>(true);
}

Player* LevelPlayer::Owning(const Collider2D& collider) {
    return collider.gameObject().GetComponent<Player>();
}

Player* LevelPlayer::Playing(const Collider2D& collider) {
    Player* p = Owning(collider);
    return p && p->isPlaying() ? p : nullptr;
}

ILevelPlayer* LevelPlayer::Operations(Player& player, const Component& caller, const char* operation) {
    if (auto* ops = player.gameObject().GetComponent<ILevelPlayer>()) return ops;
    Log::Warning("'" + caller.gameObject().name() + "': the player '" + player.gameObject().name() +
                 "' has no ILevelPlayer; " + operation + " skipped");
    return nullptr;
}

bool LevelPlayer::GameIsPlaying() {
    const GameManager* game = GameManager::Instance.Get();
    return game && game->State == GameManager::GameState::Playing;
}

LayerMask LevelPlayer::PlayerMask() {
    // A mask with no bits set counts as not configured.
    if (const GameManager* game = GameManager::Instance.Get(); game && game->playerLayer.bits != 0)
        return game->playerLayer;
    return LayerMask::Layer(Layers::NameToLayer(GameplayNames::kPlayerLayer));
}

}  // namespace ms
