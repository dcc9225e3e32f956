#pragma once
// The world-space counterpart of BlackScreenUI: a sprite faded in and out in its own
// colour (MMFade::FadeSpriteRenderer, run on this object). On its first frame it
// registers as `instance`, remembers the sprite's colour with alpha 0 in oriColor and
// turns the sprite transparent in that colour.
//
// Show(timer) turns the sprite opaque black, and on the first frame of the fade it takes
// its own colour at full alpha. Show(timer, colour) starts transparent in the given
// colour and fades in over `timer` seconds in its own colour. Hide(timer) fades it out.
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace ms {

class SpriteRenderer;

class BlackScreenSprite : public Component {
    MS_COMPONENT(BlackScreenSprite, Component)
  public:
    static inline Handle<BlackScreenSprite> instance;

    Handle<SpriteRenderer> spriteRenderer;  // default: the SpriteRenderer on this object
    Color oriColor = Color::Clear();

    void Show(float timer);
    void Show(float timer, Color color);
    void Hide(float timer);

    void Start() override;
    static void Reflect(TypeBuilder<BlackScreenSprite>& t);

  private:
    void FadeFrom(Color from, Color to, float timer);

    RoutineHandle fade_;
};

}  // namespace ms
