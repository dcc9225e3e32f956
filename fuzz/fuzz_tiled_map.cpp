// Tiled maps (.tmj): read, turned into the level's object tree (tile colliders merged) and
// built into the engine's scene. The map may name the tileset "tiles.tsj" beside it.
#include <fstream>
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "platform/app/Engine.h"
#include "platform/data/ObjectLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/tiled/TiledLevel.h"
#include "platform/tiled/TiledMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ms::fuzz::Init();
    // Written once per process, because only level.tmj changes between calls. The temporary stream
    // closes at the end of its statement, so the tileset is complete on disk before the first map
    // is loaded. Its four tiles of 16 pixels in two columns give the 32 by 32 image size.
    static const bool tileset = [] {
        std::ofstream(ms::fuzz::Scratch() / "tiles.tsj")
            << R"({"type": "tileset", "name": "tiles", "tilewidth": 16, "tileheight": 16, "tilecount": 4,
                  "columns": 2, "image": "tiles.svg", "imagewidth": 32, "imageheight": 32,
                  "tiles": [{"id": 1, "objectgroup": {"objects": [{"id": 1, "x": 0, "y": 0, "width": 16, "height": 8}]}},
                            {"id": 2, "properties": [{"name": "collision", "type": "string", "value": "oneway"}]}]})";
        return true;
    }();
    (void)tileset;
    const auto file = ms::fuzz::WriteInput(data, size, "level.tmj");
    auto map = ms::TiledMap::Load(file);
    if (!map) return 0;
    const nlohmann::json tree = ms::TiledLevel::ToObjectTree(*map, "Level", true);
    ms::Engine& engine = ms::fuzz::TheEngine();
    // The engine is shared by all calls, so the tree is built into a newly opened empty scene.
    engine.scenes().OpenJson("Fuzz", {{"objects", nlohmann::json::array()}});
    ms::ObjectLoader::BuildTree(engine.scene(), tree, file.string(), nullptr);
    // Replaces the built scene with an empty one, so this input's objects are not left for the
    // next.
    engine.scenes().OpenJson("Fuzz", {{"objects", nlohmann::json::array()}});
    return 0;
}
