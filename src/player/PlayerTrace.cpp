// The hero's part of the per-frame trace (`--trace`): where it is and what it is doing.
#include <nlohmann/json.hpp>

#include "mechanics/Controller2D.h"
#include "platform/app/Trace.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "player/Player.h"

namespace ms {
namespace {

const int kRegistered = Trace::AddContributor([](nlohmann::json& frame) {
    if (!SceneManager::HasCurrent() || !SceneManager::Current().hasActive()) return;
    Player* p = SceneManager::GetActiveScene().FindObjectOfType<Player>();
    if (!p) return;
    const Vec2 pos = p->transform().position();
    // The hero keeps its run speed while it pushes against a wall (the motor stops the box,
    // not the speed); the trace tells the speed it moves at, 0 there.
    float vx = p->velocity.x;
    if (const Controller2D* c = p->controller.Get())
        if ((vx > 0 && c->collisions.right) || (vx < 0 && c->collisions.left)) vx = 0;
    frame["player"] = {{"x", pos.x},
                       {"y", pos.y},
                       {"vx", vx},
                       {"vy", p->velocity.y},
                       {"health", p->Health()},
                       {"grounded", p->isGrounded()},
                       {"wallSliding", p->wallSliding},
                       {"dashing", p->isDogging()},
                       {"facingRight", p->isFacingRight},
                       {"playing", p->isPlaying()},
                       {"dead", p->isDead}};
});

}  // namespace
}  // namespace ms
