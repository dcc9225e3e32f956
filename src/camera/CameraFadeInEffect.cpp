/*
 * Builds its own overlay in Awake, then recolours it each frame in Update from the time elapsed,
 * and destroys the whole object once that time has passed.
 */
#include "camera/CameraFadeInEffect.h"

#include <algorithm>

#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace ms {

MS_REGISTER_COMPONENT(CameraFadeInEffect)

void CameraFadeInEffect::Reflect(TypeBuilder<CameraFadeInEffect>& t) {
    t.Field("whiteTexture", &CameraFadeInEffect::whiteTexture)
        .Field("color", &CameraFadeInEffect::color)
        .Field("time", &CameraFadeInEffect::time);
}

void CameraFadeInEffect::Awake() {
    current_ = color;
    GameObject& o = gameObject();
    // Only a rect added here is stretched over the parent; one already on the object keeps its
    // layout.
    if (!o.GetComponent<RectTransform>()) {
        auto* rect = o.AddComponent<RectTransform>();
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
    }
    auto* canvas = o.AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    auto* image = o.AddComponent<Image>();
    image->sprite = whiteTexture;
    image->raycastTarget = false;
    // Coloured on waking, so the overlay does not wait for the first Update to take its colour.
    image->color = current_;
    overlay_ = image;
}

void CameraFadeInEffect::Start() {
    elapsed_ = 0;
    current_ = color;
}

void CameraFadeInEffect::Update() {
    elapsed_ += Time::deltaTime();
    // A time of zero or less counts as finished, which also avoids dividing by zero.
    const float k = time > 0 ? std::clamp(elapsed_ / time, 0.f, 1.f) : 1.f;
    current_ = Color::Lerp(color, Color::Clear(), k);
    if (Image* image = overlay_.Get()) image->color = current_;
    if (elapsed_ > time) scene().Destroy(&gameObject());
}

}  // namespace ms
