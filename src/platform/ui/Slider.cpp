/*
 * Turns a pointer position into a value in 0..1, runs the wired calls and shows the result. Press
 * and drag both go through SetFromPointer into SetValue, which relies on SetValueWithoutNotify for
 * the range. LateUpdate refreshes fill and knob from the field, so they follow it however it was
 * set.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Reflect.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace ms {

MS_REGISTER_COMPONENT(Slider)

void Slider::Reflect(TypeBuilder<Slider>& t) {
    t.Field("interactable", &Slider::interactable)
        .Field("value", &Slider::value)
        .Field("fill", &Slider::fill)
        .Field("handle", &Slider::handle)
        .Field("onValueChanged", &Slider::onValueChanged);
    t.Method("SetValue", &Slider::SetValue);
}

float Slider::ValueAt(const DrawRect& track, float x) {
    // Written as a negation so that a NaN width also returns here instead of reaching the
    // division.
    if (!(track.w > 0)) return 0;
    return std::clamp((x - track.x) / track.w, 0.f, 1.f);
}

bool Slider::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(*this);
}

void Slider::SetValueWithoutNotify(float v) {
    // std::clamp would let NaN through; infinities become 0 as well.
    value = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
}

void Slider::SetValue(float v) {
    const float before = value;
    SetValueWithoutNotify(v);
    // Compared after clamping: SetValue(2) on a slider at 1 runs nothing.
    if (value == before) return;
    // Copy: a call may change the list.
    auto calls = onValueChanged;
    for (UICall& c : calls) {
        c.arg = value;
        c.Run();
    }
}

void Slider::SetFromPointer(const PointerEvent& e) {
    if (!IsInteractable()) return;
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    SetValue(ValueAt(rt->CanvasRect(), e.position.x));
}

void Slider::OnPointerDown(const PointerEvent& e) {
    SetFromPointer(e);
}

void Slider::OnDrag(const PointerEvent& e) {
    SetFromPointer(e);
}

void Slider::LateUpdate() {
    if (Image* f = fill.Get()) f->fillAmount = value;
    if (RectTransform* h = handle.Get()) {
        h->anchorMin = {value, 0.5f};
        h->anchorMax = {value, 0.5f};
    }
}

}  // namespace ms
