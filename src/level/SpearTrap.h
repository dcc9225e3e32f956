#pragma once
// A row of spears hidden in the floor (or a wall) that spring out once when the hero
// comes near. On the first frame the row is built: numberOfSpear copies of spearObj as
// children, widthOfSpear apart from offset, growing right or left; the first spear already
// sticks out 1 unit and the second 0.6 (the warning), the rest lie flush. Their damaging
// colliders (part of the spear template) are off. Every 0.1 s a box of checkSize at
// checkOffset looks for the hero; the first time it is there the spears fire in order:
// each plays `sound`, turns its collider on and travels its path (localWaypoints0 for the
// first, localWaypoints1 for the second, localWaypoints for the rest; points relative to
// where the spear stands) at `speed` units per second, stopping at the path's end. After
// the first and the second spear the row pauses delayWarning seconds, after each further
// one delayPerSpear.
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/math/Vec2.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace ms {

class SpearTrap : public Component {
    MS_COMPONENT(SpearTrap, Component)
  public:
    static constexpr float kCheckInterval = 0.1f;
    static constexpr Vec2 kFirstLift{0, 1};
    static constexpr Vec2 kSecondLift{0, 0.6f};

    PrefabRef spearObj;
    int numberOfSpear = 5;
    float widthOfSpear = 0.3f;
    bool arrangeToRight = false;
    Vec2 offset;
    std::vector<Vec2> localWaypoints0;
    std::vector<Vec2> localWaypoints1;
    std::vector<Vec2> localWaypoints;
    float speed = 10;
    float delayWarning = 0.5f;
    float delayPerSpear = 0.1f;
    AudioClipRef sound;
    Vec2 checkSize{0.5f, 2};
    Vec2 checkOffset;

    // True from the moment the hero was seen (the row fires only once).
    bool isTriggered() const { return triggered_; }
    // The spears of the row in order (empty handles for spears destroyed since).
    std::vector<GameObject*> Spears() const;

    void Start() override;
    void Update() override;
    static void Reflect(TypeBuilder<SpearTrap>& t);

  private:
    struct Spear {
        Handle<GameObject> object;
        Vec2 home;               // local position in the row before it moves
        std::vector<Vec2> path;  // local points still to reach, in order
        bool moving = false;
    };

    Routine WatchCo();
    Routine FireCo();
    void Launch(Spear& spear, const std::vector<Vec2>& waypoints);
    static void SetCollidersEnabled(GameObject& spear, bool on);

    std::vector<Spear> spears_;
    bool triggered_ = false;
};

}  // namespace ms
