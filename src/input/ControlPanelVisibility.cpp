/*
 * Drives one CanvasGroup from the kind of the last input device. OnEnable, the device listener and
 * Update all go through ShowsFor and Apply, so they follow one rule; shown_ keeps the outcome for
 * the trace that Awake registers. Awake pairs with OnDestroy for the trace entry, and OnEnable
 * with OnDisable for the listener.
 */
#include "input/ControlPanelVisibility.h"

#include <nlohmann/json.hpp>

#include "platform/app/Trace.h"
#include "platform/input/Input.h"
#include "platform/input/InputDevices.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"

namespace ms {

MS_REGISTER_COMPONENT(ControlPanelVisibility)

void ControlPanelVisibility::Reflect(TypeBuilder<ControlPanelVisibility>& t) {
    t.Field("group", &ControlPanelVisibility::group);
}

bool ControlPanelVisibility::ShowsFor(InputDeviceKind kind) {
    return kind == InputDeviceKind::Touch || kind == InputDeviceKind::None;
}

void ControlPanelVisibility::Awake() {
    if (!group) group = GetComponent<CanvasGroup>();
    if (!group) Log::Warning(LogPrefix() + ": no CanvasGroup set or on the object; the panel stays as it is");
    // The callback holds a handle, not a raw pointer, and adds nothing to the frame once the
    // component is gone.
    Handle<ControlPanelVisibility> self = this;
    traceId_ = Trace::AddContributor([self](nlohmann::json& frame) {
        const ControlPanelVisibility* v = self.Get();
        if (!v) return;
        frame["touchControls"] = v->isShown() && v->gameObject().activeInHierarchy();
    });
}

void ControlPanelVisibility::OnDestroy() {
    Trace::RemoveContributor(traceId_);
    // The devices outlive the scene: never leave a listener behind, whatever the order.
    Input::Devices().RemoveDeviceListener(deviceListener_);
    deviceListener_ = 0;
}

void ControlPanelVisibility::OnEnable() {
    // Turned back on (after the continue offer, a look point): the right look from the
    // first frame, without a flash of the panel.
    Apply(ShowsFor(Input::LastDevice()));
    Handle<ControlPanelVisibility> self = this;
    deviceListener_ = Input::Devices().AddDeviceListener([self](InputDeviceKind kind) {
        if (ControlPanelVisibility* v = self.Get()) v->Apply(ShowsFor(kind));
    });
}

void ControlPanelVisibility::OnDisable() {
    Input::Devices().RemoveDeviceListener(deviceListener_);
    deviceListener_ = 0;
}

void ControlPanelVisibility::Update() {
    // Repeats the listener's work each frame, so a change made to the group elsewhere is
    // overwritten by the next Update.
    Apply(ShowsFor(Input::LastDevice()));
}

void ControlPanelVisibility::Apply(bool show) {
    shown_ = show;
    CanvasGroup* g = group.Get();
    // shown_ is already stored, so isShown answers even without a group.
    if (!g) return;
    g->alpha = show ? 1.f : 0.f;
    g->interactable = show;
    g->blocksRaycasts = show;
}

}  // namespace ms
