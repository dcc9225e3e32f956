// The bosses' part of the per-frame trace (`--trace`): "boss", the health and maximum health
// of the boss whose fight runs ({"health", "maxHealth"}, and "state" for a boss that says what
// it is doing); absent when no fight runs.
#include <nlohmann/json.hpp>

#include "bosses/BossManager.h"
#include "bosses/FixedBoss.h"
#include "platform/app/Trace.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace ms {
namespace {

const int kRegistered = Trace::AddContributor([](nlohmann::json& frame) {
    if (!SceneManager::HasCurrent() || !SceneManager::Current().hasActive()) return;
    for (const GameObject* o : SceneManager::GetActiveScene().objects()) {
        if (o->IsBeingDestroyed() || !o->activeInHierarchy()) continue;
        const BossManager* fighting = nullptr;
        o->ForEachComponent<BossManager>([&fighting](const BossManager& b) {
            if (!fighting && b.IsFighting()) fighting = &b;
        });
        if (fighting) {
            frame["boss"] = {{"health", fighting->BossHealth()}, {"maxHealth", fighting->BossMaxHealth()}};
            if (const std::string state = fighting->BossState(); !state.empty())
                frame["boss"]["state"] = state;
            return;
        }
        const FixedBoss* fixed = nullptr;
        o->ForEachComponent<FixedBoss>([&fixed](const FixedBoss& b) {
            if (!fixed && b.IsFighting()) fixed = &b;
        });
        if (fixed) {
            frame["boss"] = {{"health", fixed->currentHealth}, {"maxHealth", fixed->health}};
            return;
        }
    }
});

}  // namespace
}  // namespace ms
