#pragma once
// Assets loaded by path. Prefabs are named by their path under data/ ("prefabs/Coin.json");
// resources are named without extension under data/resources/ ("LevelMap/Final Level/
// Level Map 7"), as the game loads numbered levels. Loaded templates are cached.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace ms {

class Prefab;

class Resources {
  public:
    // A prefab file under data/; logs and answers nullptr when missing or unreadable.
    static std::shared_ptr<const Prefab> LoadPrefab(std::string_view assetPath);
    // A resource under data/resources/ by name; nullptr (no log line: the caller says
    // what it needed) when there is none. An absolute name or one with ".." is refused
    // with an error line.
    static std::shared_ptr<const Prefab> Load(std::string_view name);
    // Whether Load would find a file for the name (read nothing, log nothing; an unsafe name
    // does not exist).
    static bool Exists(std::string_view name);

    // Other kinds of resource files (a Tiled map, ".tmj") turn into templates through a
    // loader registered for their extension; ".json" prefabs are built in.
    using Loader = std::function<std::shared_ptr<const Prefab>(const std::filesystem::path& file,
                                                               const std::string& name)>;
    static void RegisterLoader(const std::string& extension, Loader loader);
    static void ClearCache();
};

}  // namespace ms
