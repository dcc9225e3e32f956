#pragma once
// The HUD: the coin and life counters, re-read from the saved progress every frame, and
// the three scroll icons of the level. A scroll pickup calls ScrollCollectAnim; an icon's
// animation gets "collect" (just picked up) or "isCollected" (taken earlier, no
// animation). The icons' animations start over whenever the HUD is hidden and shown
// again, so every collected scroll is told "isCollected" again on the first frame the
// HUD is back. Boss levels have no scrolls: the group is hidden.
#include "core/IScrollHud.h"
#include "platform/scene/Component.h"

namespace ms {

class Animator;
class Text;

class Menu_GUI : public Component, public IScrollHud {
    MS_COMPONENT(Menu_GUI, Component)
  public:
    static inline Handle<Menu_GUI> Instance;

    Handle<Text> coinText;
    Handle<Text> liveTxt;
    Handle<GameObject> scrollGroup;
    Handle<Animator> scroll1Anim;
    Handle<Animator> scroll2Anim;
    Handle<Animator> scroll3Anim;
    bool isScroll1Collected = false;
    bool isScroll2Colltected = false;
    bool isScroll3Collected = false;
    bool firstPlay = true;

    // ID 1, 2 or 3; other ids are ignored.
    void ScrollCollectAnim(int ID, bool noAnimation) override;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    static void Reflect(TypeBuilder<Menu_GUI>& t);

  private:
    void ShowCollectedAgain();

    bool replayCollected_ = false;
    int shownCoins_ = -1;
    int shownLives_ = -1;
};

}  // namespace ms
