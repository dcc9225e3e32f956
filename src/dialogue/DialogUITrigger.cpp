/*
 * Runs a conversation zone from the hero's contact to his release. OnPlayerContactEnter turns away
 * unwanted contacts and starts the routine Begin, which holds the hero, moves the camera, may
 * reveal the boss and then hands the lines to DialogManager. Control comes back through
 * FinishDialog, at the end of the talk or straight from Begin when there is no manager, so
 * whatever Begin switches off has to be switched on again there. isTalking spans contact to
 * FinishDialog, while isTalk is set just before the talk and stays set.
 */
#include "dialogue/DialogUITrigger.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "bosses/BossManager.h"
#include "camera/CameraFollow.h"
#include "core/GameManager.h"
#include "core/IGameMenus.h"
#include "dialogue/DialogManager.h"
#include "input/ControllerInput.h"
#include "mechanics/GhostSprites.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(DialogUITrigger)

void DialogUITrigger::Reflect(TypeBuilder<DialogUITrigger>& t) {
    t.Field("isFinishLevel", &DialogUITrigger::isFinishLevel)
        .Field("disableWhenDone", &DialogUITrigger::disableWhenDone)
        .Field("canTalkAgain", &DialogUITrigger::canTalkAgain)
        .Field("hideSmallFaceIcon", &DialogUITrigger::hideSmallFaceIcon)
        .Field("givePlayerAKey", &DialogUITrigger::givePlayerAKey)
        .Field("keyItem", &DialogUITrigger::keyItem)
        .Field("soundDetectPlayer", &DialogUITrigger::soundDetectPlayer)
        .Field("dialogs", &DialogUITrigger::dialogs)
        .Field("talkAgainDialogs", &DialogUITrigger::talkAgainDialogs)
        .Field("hideBossOnStart", &DialogUITrigger::hideBossOnStart)
        .Field("showBossEffect", &DialogUITrigger::showBossEffect)
        .Field("bossVisibleSound", &DialogUITrigger::bossVisibleSound)
        .Field("activeBoss", &DialogUITrigger::activeBoss)
        .Field("bossObject", &DialogUITrigger::bossObject)
        .Field("lookAtBoss", &DialogUITrigger::lookAtBoss)
        .Field("changeMusic", &DialogUITrigger::changeMusic)
        .Field("music", &DialogUITrigger::music)
        .Field("musicVolume", &DialogUITrigger::musicVolume)
        .Field("limitLeftPos", &DialogUITrigger::limitLeftPos)
        .Field("limitRightPos", &DialogUITrigger::limitRightPos)
        .Field("setCameraLimitMin", &DialogUITrigger::setCameraLimitMin)
        .Field("setCameraLimitMax", &DialogUITrigger::setCameraLimitMax)
        .Field("isTalk", &DialogUITrigger::isTalk)
        .Field("isTalking", &DialogUITrigger::isTalking)
        .Field("isTakingFinish", &DialogUITrigger::isTakingFinish);
    // The name must match the string FinishDialog passes to Invoke.
    t.Method("FinishDialog", &DialogUITrigger::FinishDialog).Method("PlayBoss", &DialogUITrigger::PlayBoss);
}

void DialogUITrigger::Start() {
    // Both mistakes are only reported. PlayBoss and FinishDialog check the references again and
    // leave out the part that is missing.
    if (activeBoss && !bossObject)
        Log::Error(LogPrefix() + ": activeBoss is set but bossObject is not; the talk starts no fight");
    if (givePlayerAKey && !keyItem)
        Log::Error(LogPrefix() + ": givePlayerAKey is set but keyItem is not; no key is handed over");
    // A boss revealed by the talk waits out of sight until then.
    if (hideBossOnStart)
        if (GameObject* boss = bossObject.Get()) boss->SetActive(false);
}

// Prefers the hero known to the GameManager. The cast yields null for an empty handle or an object
// that is no Player, and then the scene is searched. The result can still be null, so callers test
// it.
Player* DialogUITrigger::ScenePlayer() const {
    if (const GameManager* gm = GameManager::Instance.Get())
        if (auto* p = dynamic_cast<Player*>(gm->Player.Get())) return p;
    return scene().FindObjectOfType<Player>();
}

void DialogUITrigger::Controls(bool on) {
    IGameMenus* menus = GameMenus::Find(scene());
    if (!menus) return;
    const GameManager* gm = GameManager::Instance.Get();
    menus->TurnController(on);
    // With hideGUI set the HUD stays hidden even when the controls come back: on = true turns the
    // controller on but passes false here.
    menus->SetHudShown(on && !(gm && gm->hideGUI));
}

void DialogUITrigger::OnPlayerContactEnter() {
    // isTalk blocks later visits once a talk has been reached; the time before that, while Begin
    // is still panning or showing the boss, is covered by isTalking.
    if (isTalk && !canTalkAgain) return;
    if (isTalking) return;  // a conversation of this zone is already on
    // Leaves the flags untouched, so a later contact can still start this talk.
    if (DialogManager* d = DialogManager::Instance.Get(); d && d->isWorking()) return;
    // Set before the routine starts: Begin waits over many frames, and a second contact in that
    // time would start a second one.
    isTalking = true;
    StartRoutine(Begin());
}

Routine DialogUITrigger::Begin() {
    SoundManager::PlaySfx(soundDetectPlayer, 0.8f);
    CameraFollow* cam = CameraFollow::Instance.Get();
    const float x = transform().position().x;
    // The limits are offsets from the zone: left is usually negative, right positive.
    if (cam && setCameraLimitMin) cam->_min.x = x + limitLeftPos;
    // With the default offsets a zone at x = 20 limits the view to 17..27. FinishDialog does not
    // undo this, so the limits outlast the talk.
    if (cam && setCameraLimitMax) cam->_max.x = x + limitRightPos;

    if (Player* p = ScenePlayer()) {
        if (p->isDogging()) {
            p->velocity.y = 0;
            p->StopDogge();
            if (GhostSprites* ghost = p->ghostSprite()) ghost->SetAllowGhost(false);
            p->numberOfJumpLeft = p->numberOfJumpMax;
        }
        // Outside a dash only the horizontal speed is cleared here; the vertical speed is left as
        // it was.
        p->velocity.x = 0;
        p->input = {0, 0};
        p->SetAllowMoving(false);
    }
    // A held key would walk the hero on as soon as the talk ends.
    if (ControllerInput* input = ControllerInput::Instance.Get())
        input->StopMove(ControllerInput::kStopForced);
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PauseMusic(true);
    Controls(false);

    // Following is off during the pan so that the camera's own follow does not work against it.
    // The target puts the view's left edge on the new limit: a limit of 17 and a half width of 8
    // give 25.
    if (cam && setCameraLimitMin) {
        cam->SetIsFollowing(false);
        const Vec2 from = cam->transform().position();
        const float toX = cam->_min.x + cam->CameraHalfWidth();
        for (float f = 0; f < 1;) {
            // The pan takes about one second. Capping at 1 lands the last step exactly on toX, and
            // the loop then ends without waiting another frame.
            f = std::min(1.f, f + Time::deltaTime());
            // Looked up again on each step, because the camera may be gone after a wait.
            if (CameraFollow* c = CameraFollow::Instance.Get())
                c->transform().SetPosition({Mathf::Lerp(from.x, toX, f), from.y});
            if (f < 1) co_await NextFrame{};
        }
        if (CameraFollow* c = CameraFollow::Instance.Get()) c->SetIsFollowing(true);
    }

    if (hideBossOnStart) {
        if (GameObject* boss = bossObject.Get()) {
            boss->SetActive(true);
            if (!!showBossEffect) Instantiate(scene(), showBossEffect, boss->transform().position());
            // Its own routine: the talk below waits the boss's time exactly as without it.
            if (lookAtBoss) StartRoutine(LookAtBoss(boss->transform().position()));
        }
        // The sound and the wait also happen when bossObject is empty.
        SoundManager::PlaySfx(bossVisibleSound);
        co_await WaitForSeconds{kShowBossTime};
    }

    // Set before the manager is looked up, so a skipped talk counts as a visit too.
    isTalk = true;
    DialogManager* manager = DialogManager::Instance.Get();
    if (!manager) {
        Log::Error(LogPrefix() + ": the scene has no DialogManager; the talk is skipped");
        // Without this the hero would stay held, with the music paused and the controls off.
        FinishDialog();
        co_return;
    }
    manager->StartDialog(isFirstTalk_ ? dialogs : talkAgainDialogs, &gameObject(), disableWhenDone,
                         isFinishLevel, hideSmallFaceIcon, this);
    // Reached only after a talk was really started; a skipped one leaves `dialogs` for the next
    // visit.
    isFirstTalk_ = false;
}

Routine DialogUITrigger::LookAtBoss(Vec2 boss) {
    CameraFollow* cam = CameraFollow::Instance.Get();
    if (!cam) co_return;
    cam->SetIsFollowing(false);
    const Vec2 from = cam->transform().position();
    // The boss in the middle of the view, as far as the level's limits let the view go.
    const auto within = [](float v, float lo, float hi) { return std::clamp(v, lo, std::max(lo, hi)); };
    // When the limits are narrower than the view, hi falls below lo, which std::clamp does not
    // allow, so within raises hi to lo. Limits 17..27 with a half width of 8 give 25..19, and the
    // target is 25 wherever the boss stands.
    const float halfW = cam->CameraHalfWidth();
    const Camera* view = cam->camera.Get();
    const float halfH = view ? view->orthographicSize : 0;
    // Without a Camera the view's height is unknown, so the look moves sideways only.
    const Vec2 to{within(boss.x, cam->_min.x + halfW, cam->_max.x - halfW),
                  view ? within(boss.y, cam->_min.y + halfH, cam->_max.y - halfH) : from.y};
    const float third = kLookAtBossTime / 3;
    for (float t = 0; t < kLookAtBossTime;) {
        t = std::min(kLookAtBossTime, t + Time::deltaTime());
        // Rises from 0 to 1, holds, then falls back. With 1.9 s in all a third is about 0.63 s: t
        // = 0.32 gives about 0.5, t = 0.95 gives 1, and t = 1.9 gives exactly 0, so the camera is
        // back at its starting point when following resumes.
        const float there = t < third ? t / third : t < 2 * third ? 1 : (kLookAtBossTime - t) / third;
        if (CameraFollow* c = CameraFollow::Instance.Get())
            c->transform().SetPosition(
                {Mathf::SmoothStep(from.x, to.x, there), Mathf::SmoothStep(from.y, to.y, there)});
        if (t < kLookAtBossTime) co_await NextFrame{};
    }
    if (CameraFollow* c = CameraFollow::Instance.Get()) c->SetIsFollowing(true);
}

void DialogUITrigger::FinishDialog() {
    isTalking = false;
    // The flag keeps a zone that can talk again from handing out a second key.
    if (givePlayerAKey && !isGaveAKey_ && !!keyItem) {
        isGaveAKey_ = true;
        if (Player* p = ScenePlayer()) Instantiate(scene(), keyItem, p->transform().position());
    }
    // Scheduled, not a routine: the zone may hide itself when the talk ends, and the fight
    // must start all the same.
    if (activeBoss) Invoke("PlayBoss", kBossDelay);
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PauseMusic(false);
    // With no music set, the track that was paused simply goes on.
    if (changeMusic && !music.empty()) SoundManager::PlayMusic(music, musicVolume);
    if (Player* p = ScenePlayer()) p->SetAllowMoving(true);
    Controls(true);
    isTakingFinish = true;
}

void DialogUITrigger::PlayBoss() {
    // The handle is read when the delay is over; if the boss is gone by then, no fight starts.
    if (GameObject* boss = bossObject.Get()) StartBossFight(*boss);
}

}  // namespace ms
