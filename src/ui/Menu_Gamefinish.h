#pragma once
// The level-finished panel. On its first frame: the scroll display (normal levels) or the
// boss display (boss levels) and the buttons show, the three scroll icons hide; 0.5 s
// later a normal level reveals each scroll of this level that was collected, one per
// second with its sound (scrolls not collected are skipped without a pause), and a boss
// level waits 2 s; then the buttons show. Times are scaled seconds.
#include "platform/audio/AudioSource.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace ms {

class Menu_Gamefinish : public Component {
    MS_COMPONENT(Menu_Gamefinish, Component)
  public:
    static constexpr float kFirstPause = 0.5f;
    static constexpr float kPerScroll = 1.0f;
    static constexpr float kBossPause = 2.0f;

    Handle<GameObject> Buttons;
    Handle<GameObject> Next;  // not read
    Handle<GameObject> ScrollHolder;
    Handle<GameObject> BossHolder;
    Handle<GameObject> scroll1;
    Handle<GameObject> scroll2;
    Handle<GameObject> scroll3;
    AudioClipRef soundScroll1;
    AudioClipRef soundScroll2;
    AudioClipRef soundScroll3;

    void Awake() override;
    void Start() override;
    static void Reflect(TypeBuilder<Menu_Gamefinish>& t);

  private:
    Routine Reveal();
};

}  // namespace ms
