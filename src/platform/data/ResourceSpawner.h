#pragma once
// Copies a resource (a prefab or a Tiled level under data/resources) into the scene on
// its first frame. Preview and test scenes use it to show a level without the game flow.
#include <string>

#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

namespace ms {

class ResourceSpawner : public Component {
    MS_COMPONENT(ResourceSpawner, Component)
  public:
    std::string resource;
    // Or a Tiled map by its path under data/ (the example maps of the authoring guide).
    std::string tiledMap;
    Vec2 position{};

    void Start() override;
    static void Reflect(TypeBuilder<ResourceSpawner>& t);
};

}  // namespace ms
