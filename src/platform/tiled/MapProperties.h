#pragma once
// The custom properties of the Tiled map a level was built from, on the level's root object,
// for the game's own use (a level's world, its title). Values are kept as text: strings as
// written, ints, floats and bools as their JSON text ("2", "0.5", "true").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

namespace ms {

class Scene;

class MapProperties : public Component {
    MS_COMPONENT(MapProperties, Component)
  public:
    std::string map;                  // the .tmj under data/, to name the map in log lines
    std::vector<std::string> names;   // in the map's order
    std::vector<std::string> values;  // values[i] belongs to names[i]

    // The value of a property, or none when the map has no property of that name.
    std::optional<std::string> Value(std::string_view name) const;
    // The properties of the level in `scene` (the first map found), or null.
    static MapProperties* Find(Scene& scene);

    static void Reflect(TypeBuilder<MapProperties>& t);
};

}  // namespace ms
