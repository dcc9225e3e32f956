#pragma once
// The waypoint motion without riders, for spears, saws and decorations: the object
// follows its waypoints (relative to where it starts) in the step after all updates.
// `manualControl` waits for Play(); `delayOnStart` waits that long first. At each point
// reached the next-waypoint sound plays if the player is within
// `playSoundWhenPlayerInRange` units. A path that neither loops (`cyclic`) nor goes on
// (`loop`) ends at its last point and the component removes itself.
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/math/Vec2.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace ms {

class SimplePathedMoving : public Component {
    MS_COMPONENT(SimplePathedMoving, Component)
  public:
    bool use = true;
    bool manualControl = false;
    float delayOnStart = 0;
    AudioClipRef soundNextWaypoint;
    float playSoundWhenPlayerInRange = 8;
    std::vector<Vec2> localWaypoints;
    std::vector<Vec2> globalWaypoints;
    float speed = 1;
    bool cyclic = false;
    float waitTime = 0.5f;
    float easeAmount = 0;
    int fromWaypointIndex = 0;
    float percentBetweenWaypoints = 0;
    float nextMoveTime = 0;
    bool loop = false;
    bool isPlaying = false;

    void Play() { manualControl = false; }
    void Init(float delay, float newSpeed, const std::vector<Vec2>& newLocalWaypoints, bool newLoop);

    void Start() override;
    void LateUpdate() override;
    static void Reflect(TypeBuilder<SimplePathedMoving>& t);

  private:
    Routine StartCo();
};

}  // namespace ms
