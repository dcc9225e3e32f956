#pragma once
// Pieces every boss builds the same way: the hit blink, the floating health bar, a one-shot
// sound that may be left unset.
#include "platform/audio/Audio.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Handle.h"

namespace ms {

class Component;
class HealthBarEnemyNew;
class SpriteRenderer;

class BossParts {
  public:
    BossParts() = delete;

    static constexpr float kBlinkStep = 0.2f;

    // ⌊blinking × 0.5 / 0.2⌋ times: `white` for 0.2 s, `own` for 0.2 s; a sprite destroyed
    // on the way ends it.
    static Routine Blink(Handle<SpriteRenderer> sprite, Color white, Color own, float blinking);
    // The stored template "HealthBar" bound to the owner's object at `offset`; null (with a
    // warning naming the owner) when the template is missing.
    static HealthBarEnemyNew* FloatingBar(Component& owner, Vec2 offset);
    static void Sfx(const AudioClipRef& clip, float volume = 1);
};

}  // namespace ms
