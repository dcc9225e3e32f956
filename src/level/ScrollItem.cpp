/*
 * Handles a scroll in two paths: IPlay removes one that the saved progress already marks as taken,
 * and Collect records it and pays the rewards. Both report through TellHud and end by destroying
 * this object.
 */
#include "level/ScrollItem.h"

#include "audio/SoundManager.h"
#include "core/DefaultValue.h"
#include "core/GlobalValue.h"
#include "core/IScrollHud.h"
#include "core/SpawnSystemHelper.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(ScrollItem)

void ScrollItem::Reflect(TypeBuilder<ScrollItem>& t) {
    t.Field("ID", &ScrollItem::ID)
        .Field("sound", &ScrollItem::sound)
        .Field("effect", &ScrollItem::effect)
        .Field("giveLive", &ScrollItem::giveLive)
        .Field("giveCoin", &ScrollItem::giveCoin)
        .Field("isCollected", &ScrollItem::isCollected);
    t.Method("Collect", &ScrollItem::Collect);
}

void ScrollItem::TellHud(bool noAnimation) {
    if (IScrollHud* hud = scene().FindObjectOfType<IScrollHud>(true)) hud->ScrollCollectAnim(ID, noAnimation);
}

void ScrollItem::IPlay() {
    // Without a DefaultValue the saved mark is not consulted, in step with Collect, which then
    // writes none.
    if (!DefaultValue::Instance || !GlobalValue::IsScrollLevelAte(ID)) return;
    TellHud(true);
    scene().Destroy(&gameObject());
}

void ScrollItem::Collect() {
    if (isCollected) return;
    // Set before anything is given, so another contact before the object is gone pays nothing.
    isCollected = true;
    if (DefaultValue::Instance) {
        GlobalValue::SetScroll(GlobalValue::Scroll() + 1);
        GlobalValue::SetScrollLevelAte(ID);
    }
    SoundManager::PlaySfx(sound);
    if (effect)
        if (GameObject* fx = SpawnSystemHelper::GetNextObject(effect, true))
            fx->transform().SetPosition(transform().position());
    TellHud(false);
    // Coins and lives lie outside the DefaultValue check, so they are given in any run.
    GlobalValue::SetSavedCoins(GlobalValue::SavedCoins() + giveCoin);
    GlobalValue::SetSaveLives(GlobalValue::SaveLives() + giveLive);
    scene().Destroy(&gameObject());
}

}  // namespace ms
