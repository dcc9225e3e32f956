/*
 * Covers and clears the screen by easing one canvas group's alpha. Show and Hide both end in
 * FadeTo, which sets the starting alpha at once and then leaves the rest to a routine kept in
 * fade_. Start has to run first, or there is no canvas group to fade.
 */
#include "camera/BlackScreenUI.h"

#include "camera/MMFade.h"
#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace ms {

MS_REGISTER_COMPONENT(BlackScreenUI)

void BlackScreenUI::Reflect(TypeBuilder<BlackScreenUI>& t) {
    t.Field("canvas", &BlackScreenUI::canvas).Field("image", &BlackScreenUI::image);
    t.Method("Show", static_cast<void (BlackScreenUI::*)(float)>(&BlackScreenUI::Show))
        .Method("Hide", &BlackScreenUI::Hide);
}

void BlackScreenUI::Start() {
    instance = this;
    // Both lookups replace whatever the reflected fields were loaded with.
    canvas = GetComponent<CanvasGroup>();
    image = GetComponent<Image>();
    if (!canvas) Log::Warning(LogPrefix() + ": the object has no CanvasGroup; it cannot fade");
    if (CanvasGroup* g = canvas.Get()) g->alpha = 0;
}

void BlackScreenUI::Show(float timer) {
    Show(timer, Color::Black());
}

void BlackScreenUI::Show(float timer, Color color) {
    if (Image* i = image.Get()) i->color = color;
    FadeTo(0, 1, timer);
}

void BlackScreenUI::Hide(float timer) {
    // Starts from full cover, whatever the alpha was, and in the colour the last Show left on the
    // image.
    FadeTo(1, 0, timer);
}

void BlackScreenUI::FadeTo(float alphaFrom, float alphaTo, float timer) {
    CanvasGroup* g = canvas.Get();
    if (!g) return;
    g->alpha = alphaFrom;
    StopRoutine(fade_);
    fade_ = StartRoutine(MMFade::FadeCanvasGroup(g, timer, alphaTo));
}

}  // namespace ms
