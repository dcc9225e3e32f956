/*
 * Keeps a timed working state that a pickup switches on through Instance, and while it lasts adds
 * Star components to touching coins. Awake publishes the instance and hides the icon, and Start
 * attaches the object to the player. One routine owns both isWorking and the icon, so they change
 * together.
 */
#include "level/Magnet.h"

#include "core/GameplayNames.h"
#include "level/LevelPlayer.h"
#include "level/Star.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Reflect.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(Magnet)

void Magnet::Reflect(TypeBuilder<Magnet>& t) {
    t.Field("icon", &Magnet::icon).Field("isWorking", &Magnet::isWorking);
    t.Method("ActiveMagnet", &Magnet::ActiveMagnet);
}

void Magnet::Awake() {
    Instance = this;
    ShowIcon(false);
}

void Magnet::OnDestroy() {
    // A newer Magnet may have taken Instance over; only the current holder clears it.
    if (Instance == this) Instance.Reset();
}

void Magnet::Start() {
    Player* player = LevelPlayer::Find(scene());
    // A magnet already under the player returns here and keeps its own offset.
    if (!player || transform().IsChildOf(player->transform())) return;
    transform().SetParent(&player->transform(), false);
    transform().SetLocalPosition({0, 0});
}

void Magnet::ShowIcon(bool show) {
    if (GameObject* i = icon.Get()) i->SetActive(show);
}

void Magnet::ActiveMagnet(float timeUse) {
    // The old timer has to stop first. With 10 s activations at 0 and 6, it would otherwise end
    // the effect at 10 instead of 16.
    StopRoutine(working_);
    working_ = StartRoutine(WorkCo(timeUse));
}

Routine Magnet::WorkCo(float timeUse) {
    ShowIcon(true);
    isWorking = true;
    co_await WaitForSeconds{timeUse};
    isWorking = false;
    ShowIcon(false);
}

void Magnet::OnTriggerStay2D(Collider2D& other) {
    if (!isWorking || !other.gameObject().CompareTag(GameplayNames::kCoinTag)) return;
    other.gameObject().AddComponent<Star>();
}

}  // namespace ms
