/*
 * Flips the application between full screen and windowed, and mirrors its state on a button and an
 * icon. Toggle leaves the icon alone; LateUpdate reads the state back each frame, so a change made
 * elsewhere shows as well.
 */
#include "ui/FullScreenSwitch.h"

#include "audio/SoundManager.h"
#include "platform/app/Application.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace ms {

MS_REGISTER_COMPONENT(FullScreenSwitch)

void FullScreenSwitch::Reflect(TypeBuilder<FullScreenSwitch>& t) {
    t.Field("button", &FullScreenSwitch::button)
        .Field("icon", &FullScreenSwitch::icon)
        .Field("onSprite", &FullScreenSwitch::onSprite)
        .Field("offSprite", &FullScreenSwitch::offSprite);
    t.Method("Toggle", &FullScreenSwitch::Toggle);
}

void FullScreenSwitch::Start() {
    if (!button) button = GetComponent<Button>();
}

void FullScreenSwitch::Toggle() {
    // Tested here too, because Toggle is registered by name and can be called without going
    // through the button's interactable state.
    if (!Application::CanSetFullscreen()) return;
    if (SoundManager::Instance) SoundManager::Click();
    Application::SetFullscreen(!Application::IsFullscreen());
}

void FullScreenSwitch::LateUpdate() {
    if (Button* b = button.Get()) b->interactable = Application::CanSetFullscreen();
    if (Image* i = icon.Get()) {
        const SpriteAsset& want = Application::IsFullscreen() ? onSprite : offSprite;
        // An unset sprite leaves the icon's present picture in place.
        if (!want.empty()) i->sprite = want;
    }
}

}  // namespace ms
