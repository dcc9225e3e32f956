#pragma once
// What the physics world sees, as line segments in world units, for the debug overlay
// (`--physics-debug`). Reads only; the renderer picks colours by kind.
#include <vector>

#include "platform/math/Vec2.h"

namespace ms {

class Scene;

class PhysicsDebugDraw {
  public:
    enum class Body { Static, Kinematic, Dynamic };
    struct Segment {
        Vec2 a, b;
        bool trigger = false;
        Body body = Body::Static;
    };
    // Circles are drawn as this many segments, plus one radius showing their turn.
    static constexpr int kCircleSegments = 16;

    // Replaces `out` with the outlines of every collider in the scene's physics world (none
    // when the scene has no physics).
    static void Collect(Scene& scene, std::vector<Segment>& out);
    static std::vector<Segment> Collect(Scene& scene);
};

}  // namespace ms
