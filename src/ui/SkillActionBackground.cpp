/*
 * Fades a white sprite between transparent and opaque; Show and Hide both go through Fade, which
 * replaces the running fade with a new one.
 */
#include "ui/SkillActionBackground.h"

#include "camera/MMFade.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Reflect.h"

namespace ms {

MS_REGISTER_COMPONENT(SkillActionBackground)

void SkillActionBackground::Reflect(TypeBuilder<SkillActionBackground>& t) {
    t.Field("spriteRenderer", &SkillActionBackground::spriteRenderer);
    t.Method("Show", &SkillActionBackground::Show).Method("Hide", &SkillActionBackground::Hide);
}

void SkillActionBackground::Awake() {
    Instance = this;
    // A renderer wired in the data wins; the lookup only fills an empty handle.
    if (!spriteRenderer) spriteRenderer = GetComponent<SpriteRenderer>();
}

void SkillActionBackground::Start() {
    if (SpriteRenderer* s = spriteRenderer.Get())
        s->color = Color(1, 1, 1, 0);
    else
        Log::Warning(LogPrefix() + ": no SpriteRenderer; the tint cannot show");
}

void SkillActionBackground::Show(float timer) {
    Fade(0, 1, timer);
}

void SkillActionBackground::Hide(float timer) {
    Fade(1, 0, timer);
}

void SkillActionBackground::Fade(float alphaFrom, float alphaTo, float timer) {
    SpriteRenderer* s = spriteRenderer.Get();
    if (!s) return;
    // Each fade jumps to its own starting alpha, so Hide during a half-done Show begins at 1.
    s->color = Color(1, 1, 1, alphaFrom);
    // Without this stop, two routines would write the same colour when Hide soon follows Show.
    StopRoutine(fade_);
    fade_ = StartRoutine(MMFade::FadeSpriteRenderer(s, timer, Color(1, 1, 1, alphaTo)));
}

}  // namespace ms
