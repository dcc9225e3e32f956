/*
 * Runs a gate from a single routine that polls for the player, tries the lock and, once let
 * through, slides the moving part up and ends. OnEnable starts that routine, Awake records the
 * closed position the slide is measured from, and Start sets the status sprite and hides the
 * button. OpenGate decides whether the routine goes on to the slide or waits for the player to
 * leave.
 */
#include "level/TheGate.h"

#include "audio/SoundManager.h"
#include "core/FloatingTextManager.h"
#include "core/GameManager.h"
#include "level/LevelPlayer.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Reflect.h"
#include "platform/time/Time.h"

namespace ms {

MS_REGISTER_COMPONENT(TheGate)

void TheGate::Reflect(TypeBuilder<TheGate>& t) {
    t.Field("gate", &TheGate::gate)
        .Field("speed", &TheGate::speed)
        .Field("moveY", &TheGate::moveY)
        .Field("checkingRadius", &TheGate::checkingRadius)
        .Field("isLocked", &TheGate::isLocked)
        .Field("buttonTrigger", &TheGate::buttonTrigger)
        .Field("statusDoorSr", &TheGate::statusDoorSr)
        .Field("lockedSprite", &TheGate::lockedSprite)
        .Field("openImage", &TheGate::openImage)
        .Field("soundOpen", &TheGate::soundOpen)
        .Field("soundLocked", &TheGate::soundLocked)
        .Field("soundUnlock", &TheGate::soundUnlock)
        .Field("isOpening", &TheGate::isOpening)
        .Field("gateOriginalPos", &TheGate::gateOriginalPos)
        .Field("lockMessage", &TheGate::lockMessage)
        .Field("unlockMessage", &TheGate::unlockMessage);
}

void TheGate::Awake() {
    // The target height is always worked out from this value, so a slide restarted midway still
    // ends at the same place: closed at y = 2 with moveY 3 opens to y = 5.
    if (GameObject* g = gate.Get()) gateOriginalPos = g->transform().position();
}

void TheGate::Start() {
    if (SpriteRenderer* sr = statusDoorSr.Get()) sr->sprite = isLocked ? lockedSprite : openImage;
    ShowButton(false);
}

void TheGate::OnEnable() {
    // The earlier loop is stopped first, so enabling the object again does not leave two loops
    // polling.
    StopRoutine(checking_);
    checking_ = StartRoutine(CheckLoop());
}

bool TheGate::PlayerNear() {
    return Physics2D::OverlapCircle(scene(), transform().position(), checkingRadius,
                                    LevelPlayer::PlayerMask()) != nullptr;
}

void TheGate::ShowButton(bool show) {
    if (GameObject* b = buttonTrigger.Get()) b->SetActive(show);
}

void TheGate::Say(const FloatingTextParameter& message) {
    if (FloatingTextManager* texts = FloatingTextManager::Instance.Get())
        texts->ShowText(message, transform().position());
}

bool TheGate::OpenGate() {
    GameManager* game = GameManager::Instance.Get();
    // An unlocked gate needs no GameManager, while a locked one treats a missing manager like a
    // missing key.
    if (!isLocked) return true;
    if (!game || !game->isHasKey()) {
        SoundManager::PlaySfx(soundLocked);
        Say(lockMessage);
        return false;
    }
    game->SetIsHasKey(false);
    if (SpriteRenderer* sr = statusDoorSr.Get()) sr->sprite = openImage;
    // From now on OpenGate returns true at its lock check, so a later call does not take a second
    // key.
    isLocked = false;
    SoundManager::PlaySfx(soundUnlock);
    Say(unlockMessage);
    return true;
}

Routine TheGate::CheckLoop() {
    for (;;) {
        if (PlayerNear()) {
            ShowButton(true);
            if (OpenGate()) {
                ShowButton(false);
                // The player is not checked again after this point; walking away does not stop the
                // opening.
                co_await WaitForSeconds{kOpenDelay};
                SoundManager::PlaySfx(soundOpen);
                isOpening = true;
                const Vec2 open = gateOriginalPos + Vec2{0, moveY};
                for (;;) {
                    // Looked up anew each frame, since the object may go away during a wait; the
                    // slide then simply ends.
                    GameObject* g = gate.Get();
                    if (!g) break;
                    const Vec2 at = g->transform().position();
                    const Vec2 toOpen = open - at;
                    const float step = speed * Time::deltaTime();
                    if (toOpen.Length() <= step) {
                        g->transform().SetPosition(open);
                        break;
                    }
                    g->transform().SetPosition(at + toOpen.Normalized() * step);
                    // Ends the slide without snapping when the rest is tiny. With a step of 0.04,
                    // a rest of 0.03 was already snapped above, while 0.045 leaves 0.005 and stops
                    // here, that much short of the target.
                    if (Vec2::Distance(g->transform().position(), open) < kArrived) break;
                    co_await NextFrame{};
                }
                ShowButton(false);
                co_return;
            }
            // After a refusal the loop stays here while the player is near, so the locked sound
            // and message do not repeat every 0.1 s.
            do {
                co_await WaitForSeconds{kCheckInterval};
            } while (PlayerNear());
            ShowButton(false);
        }
        co_await WaitForSeconds{kCheckInterval};
    }
}

}  // namespace ms
