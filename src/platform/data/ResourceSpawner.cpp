/*
 * Loads the chosen prefab or Tiled level when the component starts and instantiates it into the
 * scene at the set position; a failed load logs one error and adds nothing.
 */
#include "platform/data/ResourceSpawner.h"

#include "platform/data/Prefab.h"
#include "platform/log/Log.h"
#include "platform/resources/Paths.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Reflect.h"
#include "platform/tiled/TiledLevel.h"

namespace ms {

MS_REGISTER_COMPONENT(ResourceSpawner)

void ResourceSpawner::Reflect(TypeBuilder<ResourceSpawner>& t) {
    t.Field("resource", &ResourceSpawner::resource)
        .Field("tiledMap", &ResourceSpawner::tiledMap)
        .Field("position", &ResourceSpawner::position);
}

void ResourceSpawner::Start() {
    std::shared_ptr<const Prefab> prefab;
    // A set map path wins over the resource, and one that cannot be resolved ends in the error
    // below instead of falling back.
    if (!tiledMap.empty()) {
        if (auto file = Paths::Resolve(tiledMap)) prefab = TiledLevel::Load(*file, tiledMap);
    } else {
        prefab = Resources::Load(resource);
    }
    if (!prefab) {
        Log::Error(LogPrefix() + ": no resource '" + (tiledMap.empty() ? resource : tiledMap) + "'");
        return;
    }
    Instantiate(scene(), *prefab, position);
}

}  // namespace ms
