#include "input/ControlPanelVisibility.h"

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"

namespace ms {

MS_REGISTER_COMPONENT(ControlPanelVisibility)

void ControlPanelVisibility::Reflect(TypeBuilder<ControlPanelVisibility>& t) {
    t.Field("group", &ControlPanelVisibility::group);
}

void ControlPanelVisibility::Awake() {
    if (!group) group = GetComponent<CanvasGroup>();
    if (!group) Log::Warning(LogPrefix() + ": no CanvasGroup set or on the object; the panel stays as it is");
}

void ControlPanelVisibility::Update() {
    Apply(Input::LastDevice() != InputDeviceKind::Gamepad);
}

void ControlPanelVisibility::Apply(bool show) {
    shown_ = show;
    CanvasGroup* g = group.Get();
    if (!g) return;
    g->alpha = show ? 1.f : 0.f;
    g->interactable = show;
    g->blocksRaycasts = show;
}

}  // namespace ms
