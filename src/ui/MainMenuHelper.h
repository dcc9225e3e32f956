#pragma once
// Shows and hides one panel of the main menu from buttons (the level chooser of the
// worlds, the character cards); the panel hides on the first frame.
#include "platform/scene/Component.h"

namespace ms {

class MainMenuHelper : public Component {
    MS_COMPONENT(MainMenuHelper, Component)
  public:
    Handle<GameObject> Helper;

    void ShowHelper();
    void HideHelper();

    void Start() override;
    static void Reflect(TypeBuilder<MainMenuHelper>& t);
};

}  // namespace ms
