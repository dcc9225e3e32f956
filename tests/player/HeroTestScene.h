#pragma once
// The motor test level (tests/data/levels/motor_test.tmj) in a headless engine, and the
// characters the hero tests put on it. The level has one feature per stretch, each with a
// marker object named after it, standing on the ground line y = 2:
//
//   StartPoint x 3, FlatFloor 6      flat ground from x 1
//   Slope45 15                       45 degrees up at x 18..20 (to y 4), down at 24..26
//   Slope30 27                       30 degrees from x 30.268 to 32 (y 3), then 45 degrees to 33 (y 4),
//                                    a plateau to a cliff at x 37
//   Slope80 38, Slope80_5 46         an 80 (x 40.824..41) and an 80.5 degree face (x 48.833..49), 1 high
//   OneWay 58                        a board tagged "Through" at x 56..61, top at y 4
//   PlainWall 64, StickWall 72,      walls 10 high with their left faces at x 66, 74, 82
//   NoSlidingWall 80                 ("StickWall" and "NoSliding" tags on the last two)
//   Ceiling 91                       a ceiling over x 88..95, underside at y 4
//   Crate 100                        a pushable crate (class PushableCrate) centred at (100.5, 2.5)
//   DashWall 108.7                   a wall 4 high with its left face at x 112
//
// Ground and walls are on the layer "Ground"; the crate is on "Platform".
#include <functional>
#include <string>

#include "platform/math/Vec2.h"
#include "platform/scene/Layers.h"
#include "support/TestEngine.h"

namespace ms {
class Controller2D;
struct PrefabRef;
class GameObject;
class Player;
}  // namespace ms

namespace ms::test {

class HeroTestScene {
  public:
    // The level is built at the origin; with `withPlayer` the shipped hero prefab is placed
    // at the StartPoint and told that play has started.
    explicit HeroTestScene(bool withLevel = true);

    TestEngine& engine() { return engine_; }
    Scene& scene() { return engine_.scene(); }
    void Step(int frames = 1) { engine_.Step(frames); }

    // A marker of the level by name (its position).
    Vec2 Marker(const std::string& name);
    // A bare character: a 0.6 x 1.3 box standing on its position, with a motor hitting
    // Ground and Platform. Its first frame runs before this returns.
    Controller2D* AddCharacter(Vec2 feet);
    // The shipped hero (data/prefabs/player/Player.json) with its feet at `feet`, playing
    // (IPlay), after its first frame. `configure` runs before the first frame.
    Player* AddPlayer(Vec2 feet, const std::function<void(Player&)>& configure = {});

    static LayerMask GroundMask();

  private:
    TestEngine engine_;
    GameObject* level_ = nullptr;
};

// How many pooled copies of `effect` are switched on (shown) right now.
int ActiveCopies(const PrefabRef& effect);

}  // namespace ms::test
