#pragma once
// The installation's player identifier: a number from 1 to 999999 drawn once, on the very
// first start, and kept in the settings store ("PlayerId"); every later start reads it
// back. The object survives scene changes; the compliance service and the rewarded-video
// requests carry the identifier. Destroying it (the game ending) tells the compliance
// service that the player leaves.
#include "platform/scene/Component.h"

namespace ms {

class PlayerId : public Component {
    MS_COMPONENT(PlayerId, Component)
  public:
    static inline Handle<PlayerId> Ins;

    int Id = 0;  // 1..999999 once assigned

    static constexpr const char* kKey = "PlayerId";
    static constexpr int kMax = 999999;

    // Tells the compliance service that the player leaves the game.
    void StopAnti();

    void Awake() override;
    void OnDestroy() override;
    static void Reflect(TypeBuilder<PlayerId>& t);
};

}  // namespace ms
