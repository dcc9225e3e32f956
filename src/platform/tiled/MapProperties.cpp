/*
 * Registers the map properties component, names its fields for reflection and looks values up by
 * name.
 */
#include "platform/tiled/MapProperties.h"

#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(MapProperties)

void MapProperties::Reflect(TypeBuilder<MapProperties>& t) {
    t.Field("map", &MapProperties::map)
        .Field("names", &MapProperties::names)
        .Field("values", &MapProperties::values);
}

// Stops at the shorter list, so a name without a value counts as absent; of repeated names, the
// first answers.
std::optional<std::string> MapProperties::Value(std::string_view name) const {
    for (size_t i = 0; i < names.size() && i < values.size(); ++i)
        if (names[i] == name) return values[i];
    return std::nullopt;
}

MapProperties* MapProperties::Find(Scene& scene) {
    return scene.FindObjectOfType<MapProperties>();
}

}  // namespace ms
