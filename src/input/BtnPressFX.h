#pragma once
// Tells a button's animation whether the pointer is on the button: the animator's bool
// "holding" is true while the mouse is over the button or a finger holds it down, and false
// once it leaves or lifts. The button keeps taking the pointer's events itself; this reads
// its state each frame, so a finger (which never hovers) counts while it presses.
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class Animator;
class Button;

class BtnPressFX : public Component {
    MS_COMPONENT(BtnPressFX, Component)
  public:
    static constexpr const char* kHolding = "holding";

    Handle<Animator> btnAnim;  // default: the Animator on this object

    void Start() override;
    void Update() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<BtnPressFX>& t);

  private:
    void Set(bool holding);

    Handle<Button> button_;
    bool holding_ = false;
};

}  // namespace ms
