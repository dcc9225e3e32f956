#pragma once
// The "not enough coins" pop-up of the level and the main-menu shop: hidden on its first
// frame, shown by ShowUp and hidden by Close (its button).
#include "platform/scene/Component.h"

namespace ms {

class NotEnoughCoins : public Component {
    MS_COMPONENT(NotEnoughCoins, Component)
  public:
    static inline Handle<NotEnoughCoins> Instance;

    Handle<GameObject> Panel;

    void ShowUp();
    void Close();

    void Awake() override;
    void Start() override;
    static void Reflect(TypeBuilder<NotEnoughCoins>& t);
};

}  // namespace ms
