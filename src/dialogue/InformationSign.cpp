/*
 * Polls for the hero through a repeating Check and shows or hides a teaching sign. playerInArea_
 * holds the previous result, so the sound and the fades run only when the hero arrives or leaves,
 * not on each poll. Start brings everything into its hidden state first. The first arrival with
 * spawnItem also starts a repeating Spawn, which nothing here cancels when the hero leaves.
 */
#include "dialogue/InformationSign.h"

#include "audio/SoundManager.h"
#include "camera/MMFade.h"
#include "core/GameManager.h"
#include "input/ControlPanelVisibility.h"
#include "input/ControllerInput.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(InformationSign)

void InformationSign::Reflect(TypeBuilder<InformationSign>& t) {
    t.Field("activeButton", &InformationSign::activeButton)
        .Field("detectZone", &InformationSign::detectZone)
        .Field("radius", &InformationSign::radius)
        .Field("detectHigh", &InformationSign::detectHigh)
        .Field("sound", &InformationSign::sound)
        .Field("spriteRenderer", &InformationSign::spriteRenderer)
        .Field("inforContainer", &InformationSign::inforContainer)
        .Field("mobileTut", &InformationSign::mobileTut)
        .Field("windowsTut", &InformationSign::windowsTut)
        .Field("spawnItem", &InformationSign::spawnItem)
        .Field("item", &InformationSign::item)
        .Field("spawnDelay", &InformationSign::spawnDelay)
        .Field("localOffset", &InformationSign::localOffset)
        .Field("forceSpawn", &InformationSign::forceSpawn)
        .Field("currentItemAvailable", &InformationSign::currentItemAvailable)
        .Field("isSpawning", &InformationSign::isSpawning);
    // These names must match the strings given to InvokeRepeating.
    t.Method("Check", &InformationSign::Check).Method("Spawn", &InformationSign::Spawn);
}

void InformationSign::ShowTaughtButtons(bool show) const {
    ControllerInput* input = ControllerInput::Instance.Get();
    if (!input) return;
    switch (activeButton) {
        case SetButton::Jump:
            input->TurnJump(show);
            break;
        case SetButton::Weapon:
            input->TurnRange(show);
            input->TurnMelee(show);
            break;
        case SetButton::Dash:
            input->TurnDash(show);
            break;
        case SetButton::None:
            break;
    }
}

void InformationSign::ShowHintForDevice() {
    const bool touch = ControlPanelVisibility::ShowsFor(Input::LastDevice());
    // Update calls this each frame, so SetActive is called only on a change. The two tests are
    // mirrored: the keyboard hint is in the wrong state when its active flag equals touch.
    if (GameObject* m = mobileTut.Get(); m && m->activeSelf() != touch) m->SetActive(touch);
    if (GameObject* w = windowsTut.Get(); w && w->activeSelf() == touch) w->SetActive(!touch);
}

void InformationSign::Start() {
    ShowHintForDevice();
    ShowTaughtButtons(false);
    if (SpriteRenderer* s = spriteRenderer.Get()) {
        // Stored before the alpha is cleared, since the fade in Check returns to this colour.
        oriColor_ = s->color;
        s->color.a = 0;
    }
    if (GameObject* hint = inforContainer.Get()) hint->SetActive(false);
    InvokeRepeating("Check", kFirstCheck, kCheckEvery);
}

void InformationSign::Update() {
    if (playerInArea_) ShowHintForDevice();
}

void InformationSign::Check() {
    // A hidden sign neither detects nor changes its state.
    if (!gameObject().activeInHierarchy()) return;
    const GameManager* gm = GameManager::Instance.Get();
    // Without a GameManager a collider on any layer counts as the hero.
    const LayerMask players = gm ? gm->playerLayer : LayerMask::Everything();
    const Vec2 at = transform().position();
    // The radius matters only to the circle and detectHigh only to the box, which is always 1
    // wide.
    const bool found = detectZone == DetectZone::Circle
                           ? Physics2D::OverlapCircle(scene(), at, radius, players) != nullptr
                           : Physics2D::OverlapBox(scene(), at, {1, detectHigh}, 0, players) != nullptr;
    Color transparent = oriColor_;
    transparent.a = 0;
    if (!found) {
        // Fades only on the poll that first misses the hero; otherwise the fade would restart ten
        // times a second.
        if (playerInArea_ && spriteRenderer)
            StartRoutine(MMFade::FadeSpriteRenderer(spriteRenderer, kFade, transparent));
        if (GameObject* hint = inforContainer.Get()) hint->SetActive(false);
        playerInArea_ = false;
        return;
    }
    // Still inside since an earlier poll, so the arrival steps below are not repeated.
    if (playerInArea_) return;
    SoundManager::PlaySfx(sound);
    if (spriteRenderer) StartRoutine(MMFade::FadeSpriteRenderer(spriteRenderer, kFade, oriColor_));
    if (GameObject* hint = inforContainer.Get()) hint->SetActive(true);
    // Update ignores device changes while the hero is away, so the hint is brought up to date
    // here.
    ShowHintForDevice();
    ShowTaughtButtons(true);
    // isSpawning stays set, so a second visit does not add a second repeating Spawn.
    if (spawnItem && !!item && !isSpawning) {
        isSpawning = true;
        InvokeRepeating("Spawn", 0, spawnDelay);
    }
    playerInArea_ = true;
}

void InformationSign::Spawn() {
    // A copy that was taken or hidden is replaced at the next call, not at once. With a spawnDelay
    // of 2 the calls come at 0, 2 and 4 s, so an item taken at 3 s returns at 4 s.
    if (const GameObject* last = currentItemAvailable.Get(); last && last->activeInHierarchy()) return;
    GameObject* copy = Instantiate(scene(), item, transform().position() + localOffset);
    if (!copy) return;
    if (auto* body = copy->GetComponent<Rigidbody2D>()) {
        // Gravity is switched on along with the upward push, so the item hops up and falls back.
        body->gravityScale = 1;
        body->velocity = {0, kSpawnSpeedUp};
    }
    currentItemAvailable = copy;
}

}  // namespace ms
