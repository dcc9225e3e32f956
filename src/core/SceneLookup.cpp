#include "core/SceneLookup.h"

#include <mutex>
#include <set>
#include <string>

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfo.h"

namespace ms {

namespace {

// A name that no class registers is a fault of the caller's code, not of the data: say so
// once per name, not once per frame.
void ReportUnregistered(std::string_view typeName) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> reported;
    std::lock_guard lock(mutex);
    if (reported.contains(typeName)) return;
    reported.emplace(typeName);
    Log::Warning("SceneLookup: no component class is registered as '" + std::string(typeName) +
                 "'; the lookup finds nothing");
}

}  // namespace

Component* SceneLookup::FindByTypeName(Scene& scene, std::string_view typeName) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) {
        ReportUnregistered(typeName);
        return nullptr;
    }
    for (GameObject* o : scene.objects()) {
        if (o->IsBeingDestroyed() || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (!c->IsBeingDestroyed() && c->GetType().IsA(*type)) return c.get();
    }
    return nullptr;
}

}  // namespace ms
