#pragma once
// The arena's gate: when the hero walks in (or ActiveTheGate is called) it starts closing
// for good, moving TheGate 0.1 units a frame to bottomLocalPos (Up2Down) or topLocalPos
// (Down2Up) above this object. SetManual leaves it to ActiveTheGate alone.
#include <cstdint>

#include "core/IPlayerContact.h"
#include "platform/audio/Audio.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class CloseGateBoss : public Component, public IPlayerContact {
    MS_COMPONENT(CloseGateBoss, Component)
  public:
    enum class MoveType : int32_t { Up2Down = 0, Down2Up = 1 };
    static constexpr float kStep = 0.1f;  // units per frame

    AudioClipRef sound;
    MoveType moveType = MoveType::Up2Down;
    bool active = false;
    Handle<GameObject> TheGate;
    float topLocalPos = 3;
    float bottomLocalPos = -3;
    bool openManual = false;

    void SetManual() { openManual = true; }
    void ActiveTheGate();

    void OnPlayerContactEnter() override;
    void Update() override;
    static void Reflect(TypeBuilder<CloseGateBoss>& t);
};

}  // namespace ms

MS_ENUM_NAMES(ms::CloseGateBoss::MoveType, "Up2Down", "Down2Up")
