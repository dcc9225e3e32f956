#pragma once
// Hides the on-screen control panel while a gamepad is the last device used and shows it
// again as soon as the pointer (mouse or touch) or the keyboard is used. Hidden means
// invisible, not interactable and letting the pointer through, so the touch that brings
// the panel back never presses a button by accident. It works on its own group (by
// default the CanvasGroup of its object), outside the groups the input router fades.
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class CanvasGroup;

class ControlPanelVisibility : public Component {
    MS_COMPONENT(ControlPanelVisibility, Component)
  public:
    Handle<CanvasGroup> group;

    bool isShown() const { return shown_; }

    void Awake() override;
    void Update() override;
    static void Reflect(TypeBuilder<ControlPanelVisibility>& t);

  private:
    void Apply(bool show);

    bool shown_ = true;
};

}  // namespace ms
