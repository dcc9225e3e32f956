// Tiled tilesets (.tsj) as a map names them: read with a fixed map that paints every gid
// of the first 64, then turned into merged tile colliders.
#include <fstream>
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "platform/tiled/TiledLevel.h"
#include "platform/tiled/TiledMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ms::fuzz::Init();
    // Made once, since the map stays the same and only the tileset's bytes change between calls.
    static const std::filesystem::path map = [] {
        nlohmann::json cells = nlohmann::json::array();
        // Cells 0, 9, 18 and so on to 63 get gid 0, which Tiled reads as empty: the diagonal of
        // the 8 by 8 grid. The others get their index plus one, so cell 1 holds gid 2, which is
        // tile 1 because firstgid is 1.
        for (int i = 0; i < 64; ++i) cells.push_back(i % 9 == 0 ? 0 : 1 + i);
        const nlohmann::json m = {
            {"type", "map"},
            {"orientation", "orthogonal"},
            {"width", 8},
            {"height", 8},
            {"tilewidth", 16},
            {"tileheight", 16},
            {"tilesets", {{{"firstgid", 1}, {"source", "tiles.tsj"}}}},
            {"layers",
             {{{"type", "tilelayer"}, {"name", "Ground"}, {"width", 8}, {"height", 8}, {"data", cells}},
              {{"type", "objectgroup"},
               {"name", "Things"},
               {"objects",
                {{{"id", 1}, {"gid", 3}, {"x", 16}, {"y", 32}, {"width", 16}, {"height", 16}}}}}}}};
        const auto file = ms::fuzz::Scratch() / "level.tmj";
        std::ofstream(file) << m.dump();
        return file;
    }();
    // The name must match the source in the map above, which is looked up beside level.tmj.
    ms::fuzz::WriteInput(data, size, "tiles.tsj");
    if (auto loaded = ms::TiledMap::Load(map)) (void)ms::TiledLevel::ToObjectTree(*loaded, "Level", true);
    return 0;
}
