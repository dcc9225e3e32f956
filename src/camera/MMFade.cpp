/*
 * Eases alpha towards a target value with routines that advance once per frame. The colour fades
 * all pass a pointer to member to FadeColourOf, which holds the loop for every such target, while
 * FadeCanvasGroup runs the same loop on a bare alpha. Each loop writes the value, advances the
 * progress and then waits a frame.
 */
#include "camera/MMFade.h"

#include <algorithm>

#include "platform/render/SpriteRenderer.h"
#include "platform/render/TilemapRenderer.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ms {

namespace {

// Progress after one more frame; a non-positive duration finishes at once (and never
// divides by zero when the frame time is 0 as well).
float Advance(float t, float duration) {
    // With duration 0.4 and frames of 0.1 s, t takes the values 0, 0.25, 0.5 and 0.75; a fade from
    // alpha 1 to 0 then shows 1, 0.84, 0.5 and 0.16 before the exact 0 is set.
    return duration > 0 ? t + Time::deltaTime() / duration : 1.f;
}

// `member` selects the colour of the target that is faded.
template <class T, class Member>
Routine FadeColourOf(Handle<T> target, float duration, Color color, Member member) {
    T* live = target.Get();
    if (!live) co_return;
    const float a0 = (live->*member).a;
    float t = 0;
    while (t < 1) {
        // Resolved again after each wait, because the target may have been destroyed meanwhile and
        // a pointer kept across the co_await could dangle.
        live = target.Get();
        if (!live) co_return;
        const float s = MMFade::Smoothstep(t);
        live->*member = Color(color.r, color.g, color.b, a0 + (color.a - a0) * s);
        t = Advance(t, duration);
        co_await NextFrame{};
    }
    if ((live = target.Get())) live->*member = color;
}

}  // namespace

float MMFade::Smoothstep(float t) {
    // The curve is flat at both ends, so fades start and stop softly. The clamp matters for other
    // callers: beyond 1 the polynomial would turn back down.
    t = std::clamp(t, 0.f, 1.f);
    return 3 * t * t - 2 * t * t * t;
}

Routine MMFade::FadeImage(Handle<Image> image, float duration, Color color) {
    // The member belongs to the base class Graphic, so the same pointer serves both Image and
    // Text.
    return FadeColourOf(image, duration, color, &Graphic::color);
}

Routine MMFade::FadeText(Handle<Text> text, float duration, Color color) {
    return FadeColourOf(text, duration, color, &Graphic::color);
}

Routine MMFade::FadeSprite(Handle<SpriteRenderer> sprite, float duration, Color color) {
    return FadeColourOf(sprite, duration, color, &SpriteRenderer::materialTint);
}

Routine MMFade::FadeSpriteRenderer(Handle<SpriteRenderer> sprite, float duration, Color color) {
    return FadeColourOf(sprite, duration, color, &SpriteRenderer::color);
}

Routine MMFade::FadeTileMapRenderer(Handle<TilemapRenderer> tilemap, float duration, Color color) {
    return FadeColourOf(tilemap, duration, color, &TilemapRenderer::color);
}

Routine MMFade::FadeCanvasGroup(Handle<CanvasGroup> group, float duration, float targetAlpha) {
    CanvasGroup* live = group.Get();
    if (!live) co_return;
    const float a0 = live->alpha;
    float t = 0;
    while (t < 1) {
        live = group.Get();
        if (!live) co_return;
        live->alpha = a0 + (targetAlpha - a0) * Smoothstep(t);
        t = Advance(t, duration);
        co_await NextFrame{};
    }
    if ((live = group.Get())) live->alpha = targetAlpha;
}

}  // namespace ms
