#pragma once
// The coin magnet carried by the player: a trigger area around the player and an icon.
// While it works (ActiveMagnet, timeUse seconds; a new activation restarts the full time)
// every frame in which a collider tagged "Coin" stays in the area adds one more Star pull
// to that coin, so coins accelerate towards the player until they are collected.
//
// The level's Magnet object rides on the player: on its first frame, unless it already is
// under the player, it moves under the player's object at the player's origin.
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace ms {

class Magnet : public Component {
    MS_COMPONENT(Magnet, Component)
  public:
    static inline Handle<Magnet> Instance;

    Handle<GameObject> icon;
    bool isWorking = false;

    void ActiveMagnet(float timeUse);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerStay2D(Collider2D& other) override;
    static void Reflect(TypeBuilder<Magnet>& t);

  private:
    Routine WorkCo(float timeUse);
    void ShowIcon(bool show);

    RoutineHandle working_;
};

}  // namespace ms
