#pragma once
// The ending of a boss whose death finishes the level. The music pauses, the boss's
// animation stops, the level is worth three stars and the hero's input and the HUD go off
// (with `deadSound`, when set); 1 s later seven explosions follow 0.5 s apart, scattered
// over x in [-size.x, size.x] and y in [0, size.y] above the boss, each with its sound and
// a screen shake; the screen starts fading to white with the fourth. 0.5 s after the last
// the white fades out, GameFinish(1) is asked and the boss object is switched off: the
// level is finished 1 + 7 x 0.5 s after the death, plus GameFinish's own second.
#include <random>

#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/math/Vec2.h"
#include "platform/routine/Routine.h"

namespace ms {

class Component;

struct BossFinale {
    static constexpr float kFirstDelay = 1;
    static constexpr float kExplosionGap = 0.5f;
    static constexpr int kExplosionsBeforeFlash = 3;
    static constexpr int kExplosionsDuringFlash = 4;
    static constexpr float kFlashIn = 2;
    static constexpr float kFlashOut = 1;

    PrefabRef explosionFX;
    Vec2 explosionSize{2, 3};
    AudioClipRef explosionSound;
    float shakeTime = 0.3f;
    float shakeSpeed = 60;
    float shakeSize = 1.5f;
    AudioClipRef deadSound;

    // The ending as a routine of `boss` (start it with boss.StartRoutine). `random` scatters
    // the blasts and `explosions` counts them; both belong to the boss and outlive the
    // routine, which ends with the boss.
    static Routine Run(Component& boss, BossFinale finale, std::mt19937& random, int& explosions);
    // One blast of the ending at the boss.
    static void Explode(Component& boss, const BossFinale& finale, std::mt19937& random, int& explosions);
};

}  // namespace ms
