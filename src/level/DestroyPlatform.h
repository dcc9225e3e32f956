#pragma once
// A crumbling platform. The first time something stands on it, it cracks (`crackedImage`,
// `contactSound`, a pooled puff of `smokeFX`); `timeLive` seconds later it breaks
// (`destroyFX`), vanishes and stops being solid; `goBackIn` seconds after that it is whole
// again and ready for the next rider.
#include "core/IStandOnEvent.h"
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace ms {

class Collider2D;

class DestroyPlatform : public Component, public IStandOnEvent {
    MS_COMPONENT(DestroyPlatform, Component)
  public:
    SpriteAsset crackedImage;
    float timeLive = 2;
    PrefabRef destroyFX;
    PrefabRef smokeFX;
    AudioClipRef contactSound;
    bool isWorking = false;
    float goBackIn = 3;
    Handle<SpriteRenderer> spriteRenderer;  // the object's own, or of a child, when unset

    void StandOnEvent(GameObject& instigator) override;
    void Start() override;
    static void Reflect(TypeBuilder<DestroyPlatform>& t);

  private:
    Routine CrumbleCo();
    void SetWhole(bool whole);

    SpriteAsset startSprite_;
    Handle<Collider2D> collider_;
};

}  // namespace ms
