/*
 * Turns the player's first touch into one of two rewards: a call through ILevelPlayer or an
 * addition to the stock in GlobalValue. Either way the amulet is used up.
 */
#include "level/GodItemProp.h"

#include "audio/SoundManager.h"
#include "core/GlobalValue.h"
#include "core/ILevelPlayer.h"
#include "level/LevelPlayer.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(GodItemProp)

void GodItemProp::Reflect(TypeBuilder<GodItemProp>& t) {
    t.Field("useImmediately", &GodItemProp::useImmediately)
        .Field("numberAddIfNoUseImmediately", &GodItemProp::numberAddIfNoUseImmediately)
        .Field("sound", &GodItemProp::sound)
        .Field("isWorked", &GodItemProp::isWorked);
}

void GodItemProp::OnTriggerEnter2D(Collider2D& other) {
    Player* player = LevelPlayer::Owning(other);
    if (isWorked || !player) return;
    // Latched before the reward is given, so another contact before the object is gone cannot give
    // it twice.
    isWorked = true;
    if (useImmediately) {
        if (ILevelPlayer* ops = LevelPlayer::Operations(*player, *this, "InitGodmode")) ops->InitGodmode();
    } else {
        // Adds to the stock rather than replacing it: 2 saved items and the default 3 make 5.
        GlobalValue::SetStoreGod(GlobalValue::storeGod() + numberAddIfNoUseImmediately);
    }
    SoundManager::PlaySfx(sound);
    scene().Destroy(&gameObject());
}

}  // namespace ms
