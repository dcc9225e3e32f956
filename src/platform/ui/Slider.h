#pragma once
// A horizontal slider: `value` in 0..1 along the element's own rectangle (left 0, right
// 1). A press sets the value under the pointer and a drag follows it, clamped at the ends;
// each change of value runs the `onValueChanged` calls with the new value as their float
// argument (the calls' own argument is replaced), as a Button runs its clicks.
//
// Shown by a horizontally filled image (`fill`, fill amount = value) and a knob
// (`handle`, whose anchors are set to (value, 0.5) of the slider).
#include <vector>

#include "platform/render/RenderTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvents.h"

namespace ms {

class Image;
class RectTransform;

class Slider : public Component, public IPointerDownHandler, public IDragHandler {
    MS_COMPONENT(Slider, Component)
  public:
    bool interactable = true;
    float value = 1;
    Handle<Image> fill;
    Handle<RectTransform> handle;
    std::vector<UICall> onValueChanged;

    // Clamped to 0..1; the calls run only when the value changes.
    void SetValue(float v);
    // For code that shows a stored value: no calls.
    void SetValueWithoutNotify(float v);
    bool IsInteractable() const;

    // The value of canvas x on a track: 0 at its left edge, 1 at its right, clamped.
    static float ValueAt(const DrawRect& track, float x);

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void LateUpdate() override;
    static void Reflect(TypeBuilder<Slider>& t);

  private:
    void SetFromPointer(const PointerEvent& e);
};

}  // namespace ms
