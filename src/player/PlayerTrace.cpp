// The hero's part of the per-frame trace (`--trace`): where it is and what it is doing.
#include <nlohmann/json.hpp>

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
    frame["player"] = {{"x", pos.x},
                       {"y", pos.y},
                       {"vx", p->velocity.x},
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
