#pragma once
// The full-screen tint shown while the player's skill A runs: a picture whose colour is
// white at alpha 0 from the first frame, faded in to opaque white by Show and out by Hide
// (MMFade::FadeSpriteRenderer, run on this object; seconds of scaled time).
#include "core/IScreenDimmer.h"
#include "platform/scene/Component.h"

namespace ms {

class SpriteRenderer;

class SkillActionBackground : public Component, public IScreenDimmer {
    MS_COMPONENT(SkillActionBackground, Component)
  public:
    static inline Handle<SkillActionBackground> Instance;

    Handle<SpriteRenderer> spriteRenderer;  // default: the SpriteRenderer on this object

    void Show(float timer) override;
    void Hide(float timer) override;
    bool CanFade() const override { return isActiveAndEnabled(); }

    void Awake() override;
    void Start() override;
    static void Reflect(TypeBuilder<SkillActionBackground>& t);

  private:
    void Fade(float alphaFrom, float alphaTo, float timer);

    RoutineHandle fade_;
};

}  // namespace ms
