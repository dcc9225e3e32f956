/*
 * Turns the hero's first contact into one Tutorial::Open call, with the picture chosen by the last
 * input device.
 */
#include "dialogue/TutorialFlag.h"

#include "dialogue/Tutorial.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"

namespace ms {

MS_REGISTER_COMPONENT(TutorialFlag)

void TutorialFlag::Reflect(TypeBuilder<TutorialFlag>& t) {
    t.Field("tutorialSprite", &TutorialFlag::tutorialSprite)
        .Field("gamepadSprite", &TutorialFlag::gamepadSprite)
        .Field("touchSprite", &TutorialFlag::touchSprite);
}

const SpriteAsset& TutorialFlag::PictureFor(InputDeviceKind kind) const {
    const SpriteAsset* pick = &tutorialSprite;
    if (kind == InputDeviceKind::Gamepad) pick = &gamepadSprite;
    if (kind == InputDeviceKind::Touch || kind == InputDeviceKind::None) pick = &touchSprite;
    // An empty gamepad or touch picture falls back to tutorialSprite, which is returned even when
    // it is empty too.
    return pick->empty() ? tutorialSprite : *pick;
}

void TutorialFlag::OnPlayerContactEnter() {
    if (fired_) return;
    // Set before the Tutorial lookup, so a scene without one logs the error once and not on each
    // contact.
    fired_ = true;
    if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
    Tutorial* tut = Tutorial::Instance.Get();
    if (!tut) {
        Log::Error(LogPrefix() + ": the scene has no Tutorial; the picture is not shown");
        return;
    }
    tut->Open(PictureFor(Input::LastDevice()));
}

}  // namespace ms
