/*
 * Plays a scene once when the player enters the trigger. OnTriggerEnter2D remembers the player and
 * starts LookCo, which takes the camera from CameraFollow, pans it to a target and back, can then
 * move the player, switch on a gate and change the music, and finally returns control. The routine
 * spans many frames, so it keeps handles and fetches the camera and player anew after each wait.
 */
#include "camera/CameraLookPoint.h"

#include "audio/SoundManager.h"
#include "camera/CameraFollow.h"
#include "core/GameManager.h"
#include "core/IEnemyWarning.h"
#include "core/IGameMenus.h"
#include "core/IPlayer.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace ms {

MS_REGISTER_COMPONENT(CameraLookPoint)

void CameraLookPoint::Reflect(TypeBuilder<CameraLookPoint>& t) {
    t.Field("setCameraLimitMin", &CameraLookPoint::setCameraLimitMin)
        .Field("setCameraLimitMax", &CameraLookPoint::setCameraLimitMax)
        .Field("movePlayerToPoint", &CameraLookPoint::movePlayerToPoint)
        .Field("activeGate", &CameraLookPoint::activeGate)
        .Field("changeGameMusic", &CameraLookPoint::changeGameMusic)
        .Field("soundShowUp", &CameraLookPoint::soundShowUp)
        .Field("mainCameraStartPoint", &CameraLookPoint::mainCameraStartPoint)
        .Field("cameraMoveToSpeed", &CameraLookPoint::cameraMoveToSpeed)
        .Field("cameraMoveBackSpeed", &CameraLookPoint::cameraMoveBackSpeed)
        .Field("targetCameraLook", &CameraLookPoint::targetCameraLook)
        .Field("limitMinPos", &CameraLookPoint::limitMinPos)
        .Field("limitMaxPos", &CameraLookPoint::limitMaxPos)
        .Field("movePlayerSpeed", &CameraLookPoint::movePlayerSpeed)
        .Field("movePlayerToPointPos", &CameraLookPoint::movePlayerToPointPos)
        .Field("delayGate", &CameraLookPoint::delayGate)
        .Field("theGate", &CameraLookPoint::theGate)
        .Field("newMusic", &CameraLookPoint::newMusic)
        .Field("isWorked", &CameraLookPoint::isWorked);
}

IPlayer* CameraLookPoint::ThePlayer() const {
    return FindScenePlayer(scene());
}

// Gives the player stored by the trigger, so the one frozen is also the one released; null once
// that object is gone.
IPlayer* CameraLookPoint::HeldPlayer() const {
    return dynamic_cast<IPlayer*>(player_.Get());
}

void CameraLookPoint::TurnController(bool on) {
    if (IGameMenus* menu = GameMenus::Find(scene())) menu->TurnController(on);
}

void CameraLookPoint::ShowWarning(bool show) {
    if (IEnemyWarning* ui = scene().FindObjectOfType<IEnemyWarning>()) ui->ShowWarning(show);
}

void CameraLookPoint::OnTriggerEnter2D(Collider2D& other) {
    if (isWorked) return;
    Component* player = PlayerComponent(ThePlayer());
    // Compares objects, so a collider on the player's own object sets this off, but one on another
    // object, even a child, does not.
    if (!player || &other.gameObject() != &player->gameObject()) return;
    // Set before the routine starts, so entering again during or after the scene does nothing. It
    // is a reflected field, so data can also disarm the point.
    isWorked = true;
    player_ = player;
    StartRoutine(LookCo());
}

Routine CameraLookPoint::LookCo() {
    CameraFollow* follow = CameraFollow::Instance.Get();
    // Leaves before anything is frozen or paused, so there is nothing to give back.
    if (!follow) co_return;
    Handle<CameraFollow> cam = follow;
    // Only the x limits move, and they stay moved after the scene ends.
    if (setCameraLimitMin)
        if (GameObject* p = limitMinPos.Get()) follow->_min.x = p->transform().position().x;
    if (setCameraLimitMax)
        if (GameObject* p = limitMaxPos.Get()) follow->_max.x = p->transform().position().x;

    if (IPlayer* p = HeldPlayer()) p->Frozen(true);
    TurnController(false);
    if (!soundShowUp.empty()) SoundManager::PlaySfx(soundShowUp);
    // Following must be off before the pan, or the next follow step would pull the camera back to
    // the player.
    follow->SetIsFollowing(false);
    mainCameraStartPoint = follow->transform().position();
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PauseMusic(true);
    ShowWarning(true);

    GameObject* look = targetCameraLook.Get();
    // Without a target the camera holds still, but the pan still takes its full time.
    const Vec2 targetPos = look ? look->transform().position() : mainCameraStartPoint;
    float percent = 0;
    do {
        // A cameraMoveToSpeed of 0.5 makes the pan last 2 seconds. The clamp makes the last step
        // land exactly on the target.
        percent = Mathf::Clamp01(percent + Time::deltaTime() * cameraMoveToSpeed);
        if (CameraFollow* c = cam.Get())
            c->transform().SetPosition(Vec2::Lerp(mainCameraStartPoint, targetPos, percent));
        co_await NextFrame{};
    } while (percent < 1);

    percent = 0;
    Vec2 back = mainCameraStartPoint;
    // With a new left limit the old start may lie outside it, so the camera returns to where the
    // view's left edge meets the limit: limit 20 and half width 8.89 give x 28.89.
    if (setCameraLimitMin)
        if (CameraFollow* c = cam.Get()) back = {c->_min.x + c->CameraHalfWidth(), mainCameraStartPoint.y};
    do {
        percent = Mathf::Clamp01(percent + Time::deltaTime() * cameraMoveBackSpeed);
        if (CameraFollow* c = cam.Get()) c->transform().SetPosition(Vec2::Lerp(targetPos, back, percent));
        co_await NextFrame{};
    } while (percent < 1);

    if (movePlayerToPoint) {
        if (Component* p = player_.Get()) {
            const Vec2 from = p->transform().position();
            GameObject* spot = movePlayerToPointPos.Get();
            // Only x changes, so the player keeps its height; with no spot set it stays in place
            // for the duration.
            const Vec2 to{spot ? spot->transform().position().x : from.x, from.y};
            percent = 0;
            do {
                percent = Mathf::Clamp01(percent + Time::deltaTime() * movePlayerSpeed);
                if (Component* q = player_.Get()) q->transform().SetPosition(Vec2::Lerp(from, to, percent));
                co_await NextFrame{};
            } while (percent < 1);
        }
    }
    if (activeGate) {
        if (GameObject* gate = theGate.Get()) gate->SetActive(true);
        // The wait applies even when theGate is empty.
        co_await WaitForSeconds{delayGate};
    }
    // The track is changed before the pause is lifted below, so the old one is not resumed first.
    if (changeGameMusic && !newMusic.empty()) SoundManager::PlayMusic(newMusic, 1.0f);

    // From here each hold taken at the start is given back. A co_return added between the freeze
    // and this point would leave the player frozen and the controller off.
    if (CameraFollow* c = cam.Get()) c->SetIsFollowing(true);
    ShowWarning(false);
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PauseMusic(false);
    if (IPlayer* p = HeldPlayer()) p->Frozen(false);
    TurnController(true);
}

}  // namespace ms
