/*
 * Shows how many god items are in store and spends one to start the player's god mode. Update
 * mirrors the stored count on the button and label, so Active only has to change the store. Active
 * makes its checks before touching the count, so a failed press costs nothing.
 */
#include "ui/GodActiveUI.h"

#include <string>

#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/ILevelPlayer.h"
#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/Text.h"

namespace ms {

MS_REGISTER_COMPONENT(GodActiveUI)

void GodActiveUI::Reflect(TypeBuilder<GodActiveUI>& t) {
    t.Field("godLeftTxt", &GodActiveUI::godLeftTxt).Field("godBtn", &GodActiveUI::godBtn);
    t.Method("Active", &GodActiveUI::Active);
}

void GodActiveUI::Update() {
    const int left = GlobalValue::storeGod();
    // SetActive is called only when the button's state has to change, not on each frame.
    if (GameObject* b = godBtn.Get(); b && b->activeSelf() != (left > 0)) b->SetActive(left > 0);
    if (Text* t = godLeftTxt.Get(); t && left != shown_) {
        t->text = std::to_string(left);
        shown_ = left;
    }
}

void GodActiveUI::Active() {
    const GameManager* game = GameManager::Instance.Get();
    Component* player = game ? game->Player.Get() : nullptr;
    if (!player) {
        Log::Warning(LogPrefix() + ": no player in the scene; the god item is kept");
        return;
    }
    // The hero is found through the ILevelPlayer interface on the player's object, so no concrete
    // player class is needed here.
    auto* hero = player->gameObject().GetComponent<ILevelPlayer>();
    if (!hero) {
        Log::Warning(LogPrefix() + ": the player '" + player->name() +
                     "' has no god mode; the god item is kept");
        return;
    }
    // A press while god mode is running keeps the item.
    if (hero->IsGodMode()) return;
    GlobalValue::SetStoreGod(GlobalValue::storeGod() - 1);
    hero->InitGodmode();
}

}  // namespace ms
