#include "platform/data/ResourceSpawner.h"

#include "platform/data/Prefab.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Reflect.h"

namespace ms {

MS_REGISTER_COMPONENT(ResourceSpawner)

void ResourceSpawner::Reflect(TypeBuilder<ResourceSpawner>& t) {
    t.Field("resource", &ResourceSpawner::resource).Field("position", &ResourceSpawner::position);
}

void ResourceSpawner::Start() {
    auto prefab = Resources::Load(resource);
    if (!prefab) {
        Log::Error("ResourceSpawner on '" + name() + "': no resource '" + resource + "'");
        return;
    }
    Instantiate(scene(), *prefab, position);
}

}  // namespace ms
