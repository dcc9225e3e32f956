/*
 * Loads or draws the identifier in Awake, passes it to the platform services, and reports the
 * player's leaving on request or on destruction.
 */
#include "compliance/PlayerId.h"

#include <random>

#include "core/GlobalValue.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/services/PlatformServices.h"

namespace ms {

MS_REGISTER_COMPONENT(PlayerId)

void PlayerId::Reflect(TypeBuilder<PlayerId>& t) {
    t.Field("Id", &PlayerId::Id);
    t.Method("StopAnti", &PlayerId::StopAnti);
}

void PlayerId::Awake() {
    Ins = this;
    if (!transform().parent()) scene().DontDestroyOnLoad(gameObject());
    Id = GlobalValue::GetInt(kKey, 0);
    // 0 is the default for a missing key and lies outside the drawn range, so it can stand for "no
    // number yet".
    if (Id == 0) {
        std::random_device seed;
        Id = std::uniform_int_distribution<int>(1, kMax)(seed);
        GlobalValue::SetInt(kKey, Id);
    }
    PlatformServices::Current().SetUserIdentifier(std::to_string(Id));
}

void PlayerId::StopAnti() {
    PlatformServices::Current().compliance().LeaveGame();
}

void PlayerId::OnDestroy() {
    // The services may already be gone at shutdown, so they are looked up with a null check.
    if (PlatformServices* services = PlatformServices::Find()) services->compliance().LeaveGame();
}

}  // namespace ms
