#pragma once
// A conversation zone. When the playing hero walks in, it holds the hero still (a dash is
// ended, the jumps refilled), mutes the music, hides the control panel and the HUD, may
// set the camera limits around itself and pan there, may reveal a boss (and look at it),
// and starts its conversation on the level's DialogManager: `dialogs` the first time,
// `talkAgainDialogs` on later visits (only with canTalkAgain). When the conversation ends (FinishDialog) it
// may hand the hero a key (once), start the boss fight 1 s later, and gives back the
// music, the controls and the hero. bossObject is the boss's object, started as the arena
// trigger starts it (a BossManager through Play, BOSS_2 and BOSS_3 by "Play" by name).
#include <vector>

#include "core/IPlayerContact.h"
#include "dialogue/Dialogs.h"
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/math/Vec2.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace ms {

class Player;

class DialogUITrigger : public Component, public IPlayerContact {
    MS_COMPONENT(DialogUITrigger, Component)
  public:
    static constexpr float kShowBossTime = 2;  // seconds the boss shows before the talk
    static constexpr float kBossDelay = 1;     // seconds from the talk's end to the fight
    // With lookAtBoss the camera glides to the revealed boss and back within the boss's
    // showing time, a third of it each way; it is home a little before the talk begins.
    static constexpr float kLookAtBossTime = kShowBossTime - 0.1f;

    bool isFinishLevel = false;
    bool disableWhenDone = false;
    bool canTalkAgain = false;
    bool hideSmallFaceIcon = false;
    bool givePlayerAKey = false;
    PrefabRef keyItem;
    AudioClipRef soundDetectPlayer;
    std::vector<Dialogs> dialogs;
    std::vector<Dialogs> talkAgainDialogs;
    bool hideBossOnStart = false;
    PrefabRef showBossEffect;
    AudioClipRef bossVisibleSound;
    bool activeBoss = false;
    Handle<GameObject> bossObject;
    // A boss far out of the picture (the roc over the far end of its arena) is shown by a
    // look of the camera while it appears; the talk starts when it would without it.
    bool lookAtBoss = false;
    bool changeMusic = true;
    AudioClipRef music;
    float musicVolume = 0.8f;
    float limitLeftPos = -3.0f;
    float limitRightPos = 7.0f;
    bool setCameraLimitMin = true;
    bool setCameraLimitMax = true;
    bool isTalk = false;
    bool isTalking = false;
    bool isTakingFinish = false;

    // The conversation ended: key, boss, music, controls and hero.
    void FinishDialog();
    // Starts the boss fight (scheduled kBossDelay after the talk with activeBoss).
    void PlayBoss();
    bool isGaveAKey() const { return isGaveAKey_; }

    void OnPlayerContactEnter() override;
    void Start() override;
    static void Reflect(TypeBuilder<DialogUITrigger>& t);

  private:
    Routine Begin();
    Routine LookAtBoss(Vec2 boss);
    void Controls(bool on);
    Player* ScenePlayer() const;

    bool isGaveAKey_ = false;
    bool isFirstTalk_ = true;
};

}  // namespace ms
