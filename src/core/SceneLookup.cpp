#include "core/SceneLookup.h"

#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfo.h"

namespace ms {

Component* SceneLookup::FindByTypeName(Scene& scene, std::string_view typeName) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) return nullptr;
    for (GameObject* o : scene.objects()) {
        if (o->IsBeingDestroyed() || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (!c->IsBeingDestroyed() && c->GetType().IsA(*type)) return c.get();
    }
    return nullptr;
}

}  // namespace ms
