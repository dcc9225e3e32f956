/*
 * Copies the player's physics layer name into the sorting layer of a list of sprite renderers.
 * Start completes the list, and Update looks the player up afresh each time, so a replaced player
 * or a changed layer takes effect on the next Update.
 */
#include "camera/SetLayerFollowPlayer.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/IPlayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(SetLayerFollowPlayer)

void SetLayerFollowPlayer::Reflect(TypeBuilder<SetLayerFollowPlayer>& t) {
    t.Field("spriteRenderers", &SetLayerFollowPlayer::spriteRenderers);
}

void SetLayerFollowPlayer::Start() {
    for (SpriteRenderer* r : gameObject().GetComponentsInChildren<SpriteRenderer>(true)) {
        Handle<SpriteRenderer> h = r;
        // The list is a reflected field and may already hold entries, so only missing renderers
        // are added. Children created after Start are not picked up.
        if (std::find(spriteRenderers.begin(), spriteRenderers.end(), h) == spriteRenderers.end())
            spriteRenderers.push_back(h);
    }
}

// Prefers the game manager's player and searches the scene only when there is no manager or it
// holds no player.
GameObject* SetLayerFollowPlayer::PlayerObject() const {
    if (GameManager* gm = GameManager::Instance.Get())
        if (Component* p = gm->Player.Get()) return &p->gameObject();
    Component* p = PlayerComponent(scene().FindObjectOfType<IPlayer>());
    return p ? &p->gameObject() : nullptr;
}

void SetLayerFollowPlayer::Update() {
    GameObject* player = PlayerObject();
    if (!player) return;
    const std::string& layerName = Layers::LayerToName(player->layer());
    for (auto& h : spriteRenderers)
        if (SpriteRenderer* r = h.Get(); r && r->sortingLayerName != layerName)
            r->sortingLayerName = layerName;
}

}  // namespace ms
