/*
 * Presents one saved setting as a two-way switch. IsOn turns the setting into a bool, Toggle
 * stores the opposite, and LateUpdate derives the label from IsOn each frame, so Toggle has no
 * label to refresh. The component caches no state of its own; the values come from GlobalValue and
 * TextTable.
 */
#include "ui/SettingSwitch.h"

#include "audio/SoundManager.h"
#include "core/GlobalValue.h"
#include "platform/text/TextTable.h"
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
        case Setting::Language:
            return TextTable::Current() == GameLanguage::English;
    }
    // Reached only when setting holds a number outside the enum.
    return false;
}

void SettingSwitch::Toggle() {
    if (SoundManager::Instance) SoundManager::Click();
    // Taken from the live setting and not from the label, so a change made elsewhere is flipped
    // correctly.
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
        case Setting::Language:
            // The choice is made through the settings store; with none, the language stays as it
            // is.
            if (SettingsStore* store = GlobalValue::Store())
                TextTable::Choose(*store, on ? GameLanguage::English : GameLanguage::Chinese);
            break;
    }
}

void SettingSwitch::LateUpdate() {
    if (Text* t = stateText.Get()) {
        // The language is named in its own words, so a player who chose the wrong one by
        // mistake can still find the way back.
        const char* want =
            setting == Setting::Language ? (IsOn() ? "English" : "中文") : (IsOn() ? "开" : "关");
        // Assigned only on a difference, to leave an unchanged label alone.
        if (t->text != want) t->text = want;
    }
}

}  // namespace ms
