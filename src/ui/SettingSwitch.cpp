#include "ui/SettingSwitch.h"

#include "audio/SoundManager.h"
#include "core/GlobalValue.h"
#include "platform/ui/Text.h"

namespace ms {

MS_REGISTER_COMPONENT(SettingSwitch)

void SettingSwitch::Reflect(TypeBuilder<SettingSwitch>& t) {
    t.Field("setting", &SettingSwitch::setting).Field("stateText", &SettingSwitch::stateText);
    t.Method("Toggle", &SettingSwitch::Toggle);
}

bool SettingSwitch::IsOn() const {
    switch (setting) {
        case Setting::CoyoteTime:
            return GlobalValue::assistCoyoteTime();
        case Setting::JumpBuffer:
            return GlobalValue::assistJumpBuffer();
        case Setting::ScreenEffects:
            return GlobalValue::screenEffects();
    }
    return false;
}

void SettingSwitch::Toggle() {
    if (SoundManager::Instance) SoundManager::Click();
    const bool on = !IsOn();
    switch (setting) {
        case Setting::CoyoteTime:
            GlobalValue::SetAssistCoyoteTime(on);
            break;
        case Setting::JumpBuffer:
            GlobalValue::SetAssistJumpBuffer(on);
            break;
        case Setting::ScreenEffects:
            GlobalValue::SetScreenEffects(on);
            break;
    }
}

void SettingSwitch::LateUpdate() {
    if (Text* t = stateText.Get()) {
        const char* want = IsOn() ? "开" : "关";
        if (t->text != want) t->text = want;
    }
}

}  // namespace ms
