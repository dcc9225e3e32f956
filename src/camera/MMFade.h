#pragma once
// Timed fades of a colour's alpha (or a canvas group's alpha) for UI images, texts,
// sprites, sprite materials, tile maps and canvas groups. Each returns a routine for the
// caller to run on one of its own components (StartRoutine), so the fade stops when the
// caller's object is switched off or destroyed.
//
// The same steps for every target: the target's alpha a0 is read when the routine starts;
// every frame the alpha is a0 + (target alpha - a0) * smoothstep(t), t = clamp(t, 0, 1)
// and t grows by the scaled frame time / duration; once t >= 1 the final alpha is set
// exactly. Red, green and blue take the target colour's values on the first frame: only
// the alpha is eased. A duration of 0 (or less) reaches the final value on the next
// frame. A target that is missing ends the routine at once; one destroyed meanwhile ends
// it on its next frame, without error.
#include "platform/math/Color.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Handle.h"

namespace ms {

class CanvasGroup;
class Image;
class SpriteRenderer;
class Text;
class TilemapRenderer;

class MMFade {
  public:
    MMFade() = delete;

    static Routine FadeImage(Handle<Image> image, float duration, Color color);
    static Routine FadeText(Handle<Text> text, float duration, Color color);
    // The renderer's material tint.
    static Routine FadeSprite(Handle<SpriteRenderer> sprite, float duration, Color color);
    static Routine FadeCanvasGroup(Handle<CanvasGroup> group, float duration, float targetAlpha);
    // The renderer's own colour.
    static Routine FadeSpriteRenderer(Handle<SpriteRenderer> sprite, float duration, Color color);
    static Routine FadeTileMapRenderer(Handle<TilemapRenderer> tilemap, float duration, Color color);

    // 3t^2 - 2t^3 of t clamped to 0..1.
    static float Smoothstep(float t);
};

}  // namespace ms
