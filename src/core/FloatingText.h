#pragma once
// A short message drawn in the UI over a point of the world. Every frame it puts its text
// element at the screen position of that point (main camera), so the text stays over the
// point while the camera moves. Over `lifetime` seconds from when it is shown it rises
// `riseDistance` canvas pixels (easing out) and fades out over the second half; going back
// to the pool is the template's AutoDestroy with onlyDisactive (give it the same time).
// A lifetime of 0 keeps the text still and opaque.
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

namespace ms {

class Camera;
class Text;

class FloatingText : public Component {
    MS_COMPONENT(FloatingText, Component)
  public:
    Handle<Text> floatingText;  // the text element; empty: the Text on this object or below
    Vec2 currentPos{};          // world point the text follows
    float riseDistance = 0;     // canvas pixels over the lifetime
    float lifetime = 0;         // seconds

    void SetText(const std::string& text, Color color);
    // Also anchors the text at `worldPos` from now on.
    void SetText(const std::string& text, Color color, Vec2 worldPos);

    // Puts the UI element `element` (its RectTransform) with its pivot on a point of the
    // 1280x720 canvas, whatever its parent's rectangle; false when it has no RectTransform.
    static bool PlaceOnCanvas(GameObject& element, Vec2 screenPoint);
    // The text element this component drives, or null.
    Text* textElement();

    void OnEnable() override;
    void Update() override;
    static void Reflect(TypeBuilder<FloatingText>& t);

  private:
    // The main camera, looked up once (the lookup allocates) and again only if it goes.
    Handle<Camera> camera_;
    float age_ = 0;
    float alpha_ = 1;  // the alpha the text was given, faded from
};

}  // namespace ms
