#pragma once
// The HUD's key icon, told by the level controller when the player picks up a key (Get)
// and when a gate uses it (Used), through its animation's parameters: bool "get" (just
// picked up), bool "got" (carrying one), trigger "use". The animation starts over when
// the HUD comes back, so on becoming active the icon sets "got" from GameManager.hasKey;
// put the Animator before this component on the object so it has started over first.
#include "core/IKeyIcon.h"
#include "platform/scene/Component.h"

namespace ms {

class Animator;

class KeyUI : public Component, public IKeyIcon {
    MS_COMPONENT(KeyUI, Component)
  public:
    static inline Handle<KeyUI> Instance;

    Handle<Animator> anim;  // default: the Animator on this object

    void Get() override;
    void Used() override;

    void Awake() override;
    void OnEnable() override;
    static void Reflect(TypeBuilder<KeyUI>& t);

  private:
    // The animation, found on first use: the level controller may call before this wakes.
    Animator* Anim();
};

}  // namespace ms
