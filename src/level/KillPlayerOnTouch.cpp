/*
 * Sorts each touch into hero or other object. The hero's branch returns on every path, so the two
 * removal flags never apply to it.
 */
#include "level/KillPlayerOnTouch.h"

#include "core/GameManager.h"
#include "core/ICanTakeDamage.h"
#include "level/LevelPlayer.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(KillPlayerOnTouch)

void KillPlayerOnTouch::Reflect(TypeBuilder<KillPlayerOnTouch>& t) {
    t.Field("killEnemies", &KillPlayerOnTouch::killEnemies)
        .Field("killAnything", &KillPlayerOnTouch::killAnything);
}

void KillPlayerOnTouch::OnTriggerEnter2D(Collider2D& other) {
    GameObject& victim = other.gameObject();
    if (Player* player = LevelPlayer::Owning(other)) {
        // Both conditions are needed: a hero in god mode with another godObstacles setting still
        // dies here.
        if (player->GodMode && player->godObstacles == Player::GodObstacles::Through) return;
        if (!player->isPlaying()) return;
        if (GameManager* game = GameManager::Instance.Get()) game->GameOver(false);
        return;
    }
    // killAnything needs no component on the victim, while killEnemies looks for ICanTakeDamage;
    // with both at their default false, other objects pass unharmed.
    if (killAnything || (killEnemies && victim.GetComponent<ICanTakeDamage>())) victim.SetActive(false);
}

}  // namespace ms
