#pragma once
// Shows the on-screen control panel only to a player on a touch screen: it is shown while
// touch is the last device used (and before any device has been used, since on a phone the
// panel is the only way to play), and hidden once a keyboard, a mouse or a gamepad is used.
// Hidden means invisible, not interactable and letting the pointer through, so on a
// desktop the panel neither covers the level nor catches clicks.
//
// The change follows the device at once, from inside the press that changed it: a touch
// on a hidden panel shows it in time for that touch to press the button under the finger,
// as a player who knows where the buttons sit expects. It works on its own group (by
// default the CanvasGroup of its object), outside the groups the input router fades.
//
// Trace: "touchControls" is true while the panel is active and shown.
#include "platform/input/ControlPath.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class CanvasGroup;

class ControlPanelVisibility : public Component {
    MS_COMPONENT(ControlPanelVisibility, Component)
  public:
    Handle<CanvasGroup> group;

    bool isShown() const { return shown_; }
    // Whether the panel shows for a player whose last device is `kind`.
    static bool ShowsFor(InputDeviceKind kind);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    static void Reflect(TypeBuilder<ControlPanelVisibility>& t);

  private:
    void Apply(bool show);

    bool shown_ = true;
    int deviceListener_ = 0;
    int traceId_ = 0;
};

}  // namespace ms
