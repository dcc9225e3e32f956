#pragma once
// A settings row's switch for one saved setting (the jump assists, screen effects, the
// language). Its label shows the setting as it is now ("开" / "关"; the language by its own
// name, "中文" / "English"), so a change made elsewhere (a test, another panel) shows too.
// Wire the Button's onClick to this object's "Toggle".
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Reflect.h"

namespace ms {

class Text;

class SettingSwitch : public Component {
    MS_COMPONENT(SettingSwitch, Component)
  public:
    enum class Setting : int32_t { CoyoteTime = 0, JumpBuffer = 1, ScreenEffects = 2, Language = 3 };

    Setting setting = Setting::CoyoteTime;
    Handle<Text> stateText;

    // For the language: on when English is chosen.
    bool IsOn() const;
    void Toggle();

    void LateUpdate() override;
    static void Reflect(TypeBuilder<SettingSwitch>& t);
};

}  // namespace ms

MS_ENUM_NAMES(ms::SettingSwitch::Setting, "CoyoteTime", "JumpBuffer", "ScreenEffects", "Language")
