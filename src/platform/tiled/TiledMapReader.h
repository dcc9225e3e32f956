#pragma once
// Reads a .tmj (and the .tsj files it names) into a TiledMap. One reader per file; it keeps
// the map's folder to resolve relative paths and names the file in every error line.
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/tiled/TiledMap.h"

namespace ms {

class TiledMapReader {
  public:
    explicit TiledMapReader(std::filesystem::path tmj);
    std::optional<TiledMap> Read();

  private:
    struct GroupState {
        std::string path;
        bool visible = true;
        double opacity = 1.0;
        TiledMap::Point offset;
        TiledMap::Point parallax{1.0, 1.0};
        std::optional<TiledMap::Color> tint;
    };

    void Error(const std::filesystem::path& file, std::string_view where, std::string_view what) const;

    // A path written in `file`, confined to the data folder; empty (after one error line)
    // when it leads outside.
    std::filesystem::path DataPath(const std::filesystem::path& file, std::string_view where,
                                   const std::string& written) const;
    void ReadPixelsPerUnit();
    void ReadTilesets(const nlohmann::json& list);
    std::optional<TiledMap::Tileset> ReadTileset(const nlohmann::json& j, const std::filesystem::path& file,
                                                 std::uint32_t firstGid) const;
    std::optional<TiledMap::Tile> ReadTile(const nlohmann::json& j, const std::filesystem::path& file,
                                           const std::string& where) const;
    void ReadLayers(const nlohmann::json& list, const GroupState& group);
    bool ReadTileData(const nlohmann::json& j, TiledMap::Layer& layer, const std::string& where) const;
    void CheckGids(const TiledMap::Layer& layer, const std::string& where) const;
    // `world` false for a tile's collision shapes, which have no place in the world yet.
    std::optional<TiledMap::Object> ReadObject(const nlohmann::json& j, const std::filesystem::path& file,
                                               const std::string& where, bool world,
                                               TiledMap::Point layerOffset) const;
    void PlaceInWorld(TiledMap::Object& object, TiledMap::Point layerOffset) const;
    TiledMap::PropertyList ReadProperties(const nlohmann::json& owner, const std::filesystem::path& file,
                                          const std::string& where) const;
    std::optional<TiledMap::Property> ReadProperty(const nlohmann::json& j, const std::filesystem::path& file,
                                                   const std::string& where) const;

    std::filesystem::path file_;
    std::filesystem::path folder_;
    TiledMap map_;
};

}  // namespace ms
