#pragma once
// The main menu's coin counter: shows the saved balance, re-read every frame.
#include "platform/scene/Component.h"

namespace ms {

class Text;

class MainMenuUpdateCoins : public Component {
    MS_COMPONENT(MainMenuUpdateCoins, Component)
  public:
    Handle<Text> coins;

    void Update() override;
    static void Reflect(TypeBuilder<MainMenuUpdateCoins>& t);
};

}  // namespace ms
