/*
 * Recognises the player by comparing the touching object with the one GameManager holds as Player,
 * so a collider on any other object, even a child of the player, does not take the key.
 */
#include "level/KeyItem.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(KeyItem)

void KeyItem::Reflect(TypeBuilder<KeyItem>& t) {
    t.Field("sound", &KeyItem::sound).Field("effect", &KeyItem::effect);
}

void KeyItem::OnTriggerEnter2D(Collider2D& other) {
    GameManager* game = GameManager::Instance.Get();
    const Component* player = game ? game->Player.Get() : nullptr;
    // Without a GameManager `player` is null and the key stays in place; past this test `game` is
    // therefore never null.
    if (IsBeingDestroyed() || !player || &other.gameObject() != &player->gameObject()) return;
    if (effect) Instantiate(scene(), effect, transform().position());
    SoundManager::PlaySfx(sound);
    game->SetIsHasKey(true);
    scene().Destroy(&gameObject());
}

}  // namespace ms
