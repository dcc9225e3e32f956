/*
 * Keeps a UI text over a world point while it rises and fades. SetText stores the message, colour
 * and optionally the anchor and restarts the clock; Update then turns age_ into an offset and an
 * alpha and hands the result to PlaceOnCanvas.
 */
#include "core/FloatingText.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ms {

MS_REGISTER_COMPONENT(FloatingText)

void FloatingText::Reflect(TypeBuilder<FloatingText>& t) {
    t.Field("floatingText", &FloatingText::floatingText)
        .Field("currentPos", &FloatingText::currentPos)
        .Field("riseDistance", &FloatingText::riseDistance)
        .Field("lifetime", &FloatingText::lifetime);
}

Text* FloatingText::textElement() {
    if (Text* t = floatingText.Get()) return t;
    Text* t = gameObject().GetComponentInChildren<Text>(true);
    // Cached so that later frames skip the search through the children.
    floatingText = t;
    return t;
}

void FloatingText::SetText(const std::string& text, Color color) {
    if (Text* t = textElement()) {
        t->text = text;
        t->color = color;
    }
    // Update fades from this stored value, since it overwrites the colour's own alpha every frame
    // and would otherwise compound the fade.
    alpha_ = color.a;
    age_ = 0;
}

void FloatingText::OnEnable() {
    // An object taken from the pool again starts its rise and fade from the beginning.
    age_ = 0;
}

void FloatingText::SetText(const std::string& text, Color color, Vec2 worldPos) {
    SetText(text, color);
    currentPos = worldPos;
}

bool FloatingText::PlaceOnCanvas(GameObject& element, Vec2 screenPoint) {
    auto* rt = element.GetComponent<RectTransform>();
    if (!rt) return false;
    DrawRect parent{0, 0, Camera::ScreenSize().x, Camera::ScreenSize().y};
    if (Transform* p = element.transform().parent())
        if (auto* prt = p->gameObject().GetComponent<RectTransform>()) parent = prt->CanvasRect();
    // Anchored at the parent's top-left corner, the anchored position is the point itself.
    rt->anchorMin = rt->anchorMax = Vec2{0, 0};
    // The point is in canvas coordinates, so the parent's corner is subtracted: point (300, 200)
    // under a parent at (100, 50) gives (200, 150).
    rt->anchoredPosition = Vec2{screenPoint.x - parent.x, screenPoint.y - parent.y};
    return true;
}

void FloatingText::Update() {
    if (!camera_ || !camera_->isActiveAndEnabled()) camera_ = Camera::main(scene());
    Camera* camera = camera_.Get();
    if (!camera) return;
    Vec2 screen = camera->WorldToScreenPoint(currentPos);
    Text* t = textElement();
    if (lifetime > 0) {
        age_ += Time::deltaTime();
        const float k = std::clamp(age_ / lifetime, 0.f, 1.f);
        // At half the lifetime k is 0.5 and the text has already risen 1 - 0.25 = 0.75 of
        // riseDistance.
        screen.y -= riseDistance * (1 - (1 - k) * (1 - k));  // the canvas's y grows downwards
        // This stays 0 until k passes 0.5, then a smoothstep takes the alpha down: k = 0.75 gives
        // fade 0.5 and half of alpha_.
        const float fade = std::clamp(2 * k - 1, 0.f, 1.f);
        if (t) t->color.a = alpha_ * (1 - fade * fade * (3 - 2 * fade));
    }
    PlaceOnCanvas(t ? t->gameObject() : gameObject(), screen);
}

}  // namespace ms
