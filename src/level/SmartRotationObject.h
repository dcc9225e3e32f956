#pragma once
// A pendulum: it swings between -`angle` and +`angle` degrees (eased by `easeAmount`),
// `speed` of its swing per second, starting from the middle. With `AutoRotate` it swings
// from the first frame towards `startDirection`; with `HitToRotate` the first hit sets it
// going away from the side the hit came from. With `disableColliderWhenWork` its colliders
// turn off once it swings. With `drawLine` a line (its chain or rope) joins the waypoint
// objects each frame; `lineMat` is the line's colour.
#include <cstdint>
#include <vector>

#include "core/ICanTakeDamage.h"
#include "platform/audio/Audio.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace ms {

class LineRenderer;

class SmartRotationObject : public Component, public ICanTakeDamage {
    MS_COMPONENT(SmartRotationObject, Component)
  public:
    enum class StartRotate : int32_t { AutoRotate = 0, HitToRotate = 1 };
    enum class StartDirection : int32_t { Left = 0, Right = 1 };

    AudioClipRef soundHit;
    StartRotate startAction = StartRotate::AutoRotate;
    StartDirection startDirection = StartDirection::Left;
    bool disableColliderWhenWork = false;
    float angle = 45;  // degrees either side of hanging straight
    float speed = 1;
    float easeAmount = 0;
    float from = 0;
    float to = 0;
    bool drawLine = false;
    std::vector<Handle<GameObject>> objectLocalWaypoints;
    float lineWidth = 0.2f;
    Color lineMat = Color::White();
    float offsetLineZ = -1;  // kept for the level data; the world has no depth
    float percentBetweenWaypoints = 0;
    bool isWorking = false;

    void Work(StartDirection direction);
    void TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2 hitPoint) override;
    void Start() override;
    void Update() override;
    static void Reflect(TypeBuilder<SmartRotationObject>& t);

  private:
    Handle<LineRenderer> line_;
};

}  // namespace ms
