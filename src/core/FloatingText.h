#pragma once
// A short message drawn in the UI over a point of the world. Every frame it puts its text
// element at the screen position of that point (main camera), so the text stays over the
// point while the camera moves. Rising, fading and going back to the pool are the
// template's own animation and an AutoDestroy with onlyDisactive.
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

    void SetText(const std::string& text, Color color);
    // Also anchors the text at `worldPos` from now on.
    void SetText(const std::string& text, Color color, Vec2 worldPos);

    // Puts the UI element `element` (its RectTransform) with its pivot on a point of the
    // 1280x720 canvas, whatever its parent's rectangle; false when it has no RectTransform.
    static bool PlaceOnCanvas(GameObject& element, Vec2 screenPoint);
    // The text element this component drives, or null.
    Text* textElement();

    void Update() override;
    static void Reflect(TypeBuilder<FloatingText>& t);

  private:
    // The main camera, looked up once (the lookup allocates) and again only if it goes.
    Handle<Camera> camera_;
};

}  // namespace ms
