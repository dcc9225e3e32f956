#pragma once
// The settings' rebinding screen: rows of actions (RebindRow), each with a keyboard and a
// gamepad button. Picking one makes the panel listen; the next key (for a keyboard
// binding) or gamepad button or stick direction (for a gamepad binding) pressed is the
// action's new control, written to the player's override file at once (KeyRebinding).
// A control another action holds is refused with a message naming that action; Escape
// stops listening without a change (so Escape itself cannot be given to an action). The
// new bindings act from the next level load.
//
// Keys reach it the same way scripted keys do (the input devices' presses of the frame).
#include <memory>
#include <string>

#include "platform/input/ControlPath.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Reflect.h"

namespace ms {

class KeyRebinding;
class Text;

class RebindPanel : public Component {
    MS_COMPONENT(RebindPanel, Component)
  public:
    Handle<Text> message;  // one line under the rows: what to do, or what went wrong

    // Starts listening for the action's new control on a device.
    void Listen(const std::string& action, InputDeviceKind device);
    void ResetDefaults();
    void StopListening();

    bool listening() const { return device_ != InputDeviceKind::None; }
    const std::string& listeningAction() const { return action_; }
    InputDeviceKind listeningDevice() const { return device_; }
    const std::string& shownMessage() const { return shown_; }
    // The current binding's name for a row ("" when the action has none on that device).
    std::string BindingName(const std::string& action, InputDeviceKind device);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    static void Reflect(TypeBuilder<RebindPanel>& t);

    ~RebindPanel() override;

  private:
    KeyRebinding& Bindings();
    // The row title of an action, for messages ("跳跃"), else the action's own name.
    std::string Title(const std::string& action) const;
    void Say(std::string text);

    std::unique_ptr<KeyRebinding> bindings_;  // read again whenever the panel comes on
    std::string action_;
    InputDeviceKind device_ = InputDeviceKind::None;
    bool skipFrame_ = false;  // the frame of the pick itself is not listened to
    std::string shown_;
};

// One action's row: its title, and the labels of the two buttons, which call PickKey and
// PickPad. The row's labels follow the bindings every frame.
class RebindRow : public Component {
    MS_COMPONENT(RebindRow, Component)
  public:
    std::string action;  // the action's name in the "PlayerControl" map ("Jump")
    std::string title;   // as the player reads it ("跳跃")
    Handle<RebindPanel> panel;
    Handle<Text> keyText;
    Handle<Text> padText;

    void PickKey();
    void PickPad();

    void LateUpdate() override;
    static void Reflect(TypeBuilder<RebindRow>& t);
};

}  // namespace ms
