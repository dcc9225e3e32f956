#pragma once
// A pulley: two platforms on one rope. While one side carries the grounded hero (or a
// crate), that side sinks at `speedHasPlayer` units per second and the other rises, until
// the rising one reaches the height of its limit point (`limitLeftPoint` for the first,
// `limitRightPoint` for the second); unloaded, both drift back to their starting heights
// at `speedNoPlayer`. The first side loaded wins until it is released. The two load
// sensors are TruckleTrigger components.
//
// A platform that carries a RaycastController (a box) takes its riders with it
// (PassengerCarrier.h, riders of `passengerMask`): the rising side moves first and the
// pulley holds still while a rider on it would be squeezed against a ceiling.
#include "level/PassengerCarrier.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"

namespace ms {

class TruckleController : public Component {
    MS_COMPONENT(TruckleController, Component)
  public:
    Handle<GameObject> firstPlatform;
    Handle<GameObject> secondPlatform;
    Handle<GameObject> limitLeftPoint;
    Handle<GameObject> limitRightPoint;
    float speedHasPlayer = 2;
    float speedNoPlayer = 1;
    Vec2 originalLeftPoint;
    Vec2 originalRightPoint;
    bool isPlayerStand = false;
    bool isPlayerStandOnRight = false;
    bool isLimited = false;
    bool isObjectStandingOn = false;
    LayerMask passengerMask;

    void PlayerStandOn(bool isRight, bool isObjectStand);
    void PlayerLeave();

    void Start() override;
    void Update() override;
    static void Reflect(TypeBuilder<TruckleController>& t);

  private:
    // Moves the first platform by dy and the second by -dy; false when a rider blocked it.
    bool MovePair(float dy);
    bool MoveOne(GameObject& platform, PassengerCarrier& carrier, float dy);
    PassengerCarrier firstCarrier_;
    PassengerCarrier secondCarrier_;
};

}  // namespace ms
