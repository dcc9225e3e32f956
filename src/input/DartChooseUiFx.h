#pragma once
// The dart effect of the menu buttons: a small dart flies to where the player tapped and
// hits. Its animation calls Hit() at the impact: the hit sound, a spark (`hitFX`, made
// beside the effect at its place), a short camera shake where the scene has a camera; the
// effect goes `callFunctionDelay` seconds later. Going (or being turned off) ends the
// effect for DartButtonManager, which lets the waiting button act.
#include "platform/audio/AudioSource.h"
#include "platform/data/Prefab.h"
#include "platform/scene/Component.h"

namespace ms {

class DartChooseUiFx : public Component {
    MS_COMPONENT(DartChooseUiFx, Component)
  public:
    static constexpr float kSoundVolume = 0.6f;

    float callFunctionDelay = 0.15f;
    PrefabRef hitFX;
    AudioClipRef startSound;
    AudioClipRef hitSound;
    bool shakeCamera = true;  // not read: the hit always shakes a camera that exists

    void Hit();

    void Start() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<DartChooseUiFx>& t);

  private:
    bool hit_ = false;
};

}  // namespace ms
