#pragma once
// A full-screen fader on the on-screen layer: an image under a canvas group whose alpha
// is eased in and out (MMFade::FadeCanvasGroup, run on this object). Show fades in to
// black or to a given colour, Hide fades out. A Show always starts from transparent, even
// over a covered screen; a new fade replaces the one running.
//
// Registers as `instance` on its first frame, so calls made before that find none. The
// image should not catch the pointer (raycastTarget false in data): the fader lies over
// the panels and must not swallow their taps while it is clear.
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace ms {

class CanvasGroup;
class Image;

class BlackScreenUI : public Component {
    MS_COMPONENT(BlackScreenUI, Component)
  public:
    static inline Handle<BlackScreenUI> instance;

    Handle<CanvasGroup> canvas;  // the object's canvas group
    Handle<Image> image;         // the object's image

    // Seconds of scaled time.
    void Show(float timer);
    void Show(float timer, Color color);
    void Hide(float timer);

    void Start() override;
    static void Reflect(TypeBuilder<BlackScreenUI>& t);

  private:
    void FadeTo(float alphaFrom, float alphaTo, float timer);

    RoutineHandle fade_;
};

}  // namespace ms
