// The enemies' part of the per-frame trace (`--trace`): "enemies", how many enemies of the
// active scene are alive (on an active object and not dead), of the Enemy family and the
// stand-alone weapon enemies alike.
#include <nlohmann/json.hpp>

#include "enemies/Enemy.h"
#include "enemies/EnemyGrounded.h"
#include "platform/app/Trace.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace ms {
namespace {

const int kRegistered = Trace::AddContributor([](nlohmann::json& frame) {
    if (!SceneManager::HasCurrent() || !SceneManager::Current().hasActive()) return;
    int living = 0;
    for (const GameObject* o : SceneManager::GetActiveScene().objects()) {
        if (o->IsBeingDestroyed() || !o->activeInHierarchy()) continue;
        o->ForEachComponent<Enemy>([&living](const Enemy& e) {
            if (!e.isDead) ++living;
        });
        o->ForEachComponent<EnemyGrounded>([&living](const EnemyGrounded& e) {
            if (!e.isDead) ++living;
        });
    }
    frame["enemies"] = living;
});

}  // namespace
}  // namespace ms
