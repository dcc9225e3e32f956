/*
 * Fades a sprite by giving its colour to an MMFade routine. Start must run before any fade, since
 * it finds the sprite and the colour the fades end on. Both Show overloads go through FadeFrom
 * while Hide starts its own routine, and all of them share fade_, so a new fade replaces the one
 * running.
 */
#include "camera/BlackScreenSprite.h"

#include "camera/MMFade.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Reflect.h"

namespace ms {

MS_REGISTER_COMPONENT(BlackScreenSprite)

void BlackScreenSprite::Reflect(TypeBuilder<BlackScreenSprite>& t) {
    t.Field("spriteRenderer", &BlackScreenSprite::spriteRenderer)
        .Field("oriColor", &BlackScreenSprite::oriColor);
    t.Method("Show", static_cast<void (BlackScreenSprite::*)(float)>(&BlackScreenSprite::Show))
        .Method("Hide", &BlackScreenSprite::Hide);
}

void BlackScreenSprite::Start() {
    instance = this;
    if (!spriteRenderer) spriteRenderer = GetComponent<SpriteRenderer>();
    SpriteRenderer* s = spriteRenderer.Get();
    if (!s) {
        Log::Warning(LogPrefix() + ": no SpriteRenderer; it cannot fade");
        return;
    }
    oriColor = s->color;
    oriColor.a = 0;
    s->color = oriColor;
}

void BlackScreenSprite::Show(float timer) {
    Color own = oriColor;
    own.a = 1;
    FadeFrom(Color::Black(), own, timer);
}

void BlackScreenSprite::Show(float timer, Color color) {
    color.a = 0;
    Color own = oriColor;
    own.a = 1;
    FadeFrom(color, own, timer);
}

void BlackScreenSprite::Hide(float timer) {
    // oriColor is public and reflected, so its alpha may have been changed since Start; a fade-out
    // has to end at 0.
    oriColor.a = 0;
    SpriteRenderer* s = spriteRenderer.Get();
    if (!s) return;
    StopRoutine(fade_);
    // No start colour is set, so hiding halfway through a Show goes on from the alpha reached.
    fade_ = StartRoutine(MMFade::FadeSpriteRenderer(s, timer, oriColor));
}

void BlackScreenSprite::FadeFrom(Color from, Color to, float timer) {
    SpriteRenderer* s = spriteRenderer.Get();
    if (!s) return;
    s->color = from;
    StopRoutine(fade_);
    fade_ = StartRoutine(MMFade::FadeSpriteRenderer(s, timer, to));
}

}  // namespace ms
