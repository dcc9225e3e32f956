#pragma once
// Levels made in Tiled become spawn templates. A map (.tmj) under data/ turns into one
// object tree (see docs/level-authoring.md):
//   - each tile layer: an object drawing the layer (TilemapRenderer) with child objects
//     holding its merged static colliders, one child per collision kind, tag and layer;
//   - each object layer: an object whose children are the placed prefabs (by class, with
//     the custom properties as field overrides) and plain markers ("StartPoint" ...);
// and the result is built by the ordinary loader, so bad overrides give the same error
// lines as any data file. Resources::Load finds ".tmj" levels through this.
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace ms {

class Prefab;
class TiledMap;

class TiledLevel {
  public:
    // The object tree of a map; `name` names the root. `mergeColliders` false keeps one
    // set of shapes per tile (for comparing against the merged ones).
    static nlohmann::json ToObjectTree(const TiledMap& map, const std::string& name,
                                       bool mergeColliders = true);
    static std::shared_ptr<const Prefab> Load(const std::filesystem::path& tmj, const std::string& name);
    // The prefab file for a Tiled class: data/prefabs/**/<Class>.json (path under data/).
    static std::optional<std::string> PrefabForClass(const std::string& className);
};

}  // namespace ms
