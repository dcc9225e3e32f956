#pragma once
// The arena's entrance. The first time the playing hero walks in, the hero is stopped and
// held, the music and the controls pause and (with hideBossOnStart) the boss appears; 2 s
// for its entrance, 1 s more, then the boss's Play starts the fight, the music comes back
// (or the fight's own with changeMusic), the hero is let go and the trigger switches off.
// bossObject is the boss's object: a BossManager on it is started through Play, a plain boss
// component (BOSS_2, BOSS_3) by the operation "Play" sent by name.
#include "core/IPlayerContact.h"
#include "platform/audio/Audio.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class BOSS_TRIGGER : public Component, public IPlayerContact {
    MS_COMPONENT(BOSS_TRIGGER, Component)
  public:
    static constexpr float kShowBossTime = 2;
    static constexpr float kPause = 1;

    bool hideBossOnStart = false;
    Handle<GameObject> bossObject;
    AudioClipRef soundDetectPlayer;
    bool changeMusic = true;
    AudioClipRef music;
    float musicVolume = 0.8f;
    bool isWorked = false;

    void OnPlayerContactEnter() override;
    void Start() override;
    static void Reflect(TypeBuilder<BOSS_TRIGGER>& t);

  private:
    Routine Begin();
    void Controls(bool on);
};

}  // namespace ms
