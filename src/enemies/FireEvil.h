#pragma once
// A fire spirit that flies straight ahead (right while its x scale is positive, left when
// mirrored) at `speed` units per second and burns out timeLive seconds after its first
// frame. It calls out (showUpSound) when it is switched on during play. A hit puts it back
// where it started, plays deadSound, drops the loot and switches it off, so the level can
// send it again.
#include "core/ICanTakeDamage.h"
#include "platform/audio/Audio.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class FireEvil : public Component, public ICanTakeDamage {
    MS_COMPONENT(FireEvil, Component)
  public:
    float speed = 5;
    float timeLive = 5;  // seconds from its first frame
    AudioClipRef showUpSound;
    AudioClipRef deadSound;

    Vec2 startPosition() const { return start_; }
    void TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2 hitPoint) override;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    static void Reflect(TypeBuilder<FireEvil>& t);

  private:
    Vec2 start_{};
};

}  // namespace ms
