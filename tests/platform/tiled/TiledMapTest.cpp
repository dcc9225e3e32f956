/*
 * Sample maps are loaded from the test data folder and the resulting TiledMap is compared with
 * known values, from tilesets, layers and cells to world coordinates and typed properties. Each
 * test goes through QuietLoad, which owns both the captured log and the map; the lookup helpers
 * return pointers into that map, so the QuietLoad must outlive them. Intact maps must load without
 * an error line. The files under broken/ must each produce exactly one, counted over the load and
 * the checks that follow it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/tiled/TileColliderMerger.h"
#include "platform/tiled/TiledMap.h"

namespace ms {
namespace {

namespace fs = std::filesystem;
using Kind = TiledMap::ObjectKind;
using Type = TiledMap::PropertyType;

const fs::path kLevels = fs::path(MOONSTEP_TEST_DATA) / "levels";

// Returns the first layer of that name, or null. The pointer refers into map.layers, so it is good
// only while the map lives and its layers are not changed. Many callers dereference it directly
// and so depend on the sample file having the layer.
const TiledMap::Layer* FindLayer(const TiledMap& map, std::string_view name) {
    for (const auto& l : map.layers)
        if (l.name == name) return &l;
    return nullptr;
}

// Searches all layers, since an object id is looked up without knowing its layer; tile and image
// layers simply have no objects to offer. The result points into the map, as with FindLayer.
const TiledMap::Object* FindObject(const TiledMap& map, int id) {
    for (const auto& l : map.layers)
        for (const auto& o : l.objects)
            if (o.id == id) return &o;
    return nullptr;
}

// Loads with the log captured and kept off stderr.
struct QuietLoad {
    // Being a member, the capture starts before the constructor body runs Load, and it goes on for
    // as long as this object lives. Lines logged later, while a test inspects the map, are
    // therefore counted too.
    LogCapture log;
    std::optional<TiledMap> map;
    explicit QuietLoad(const fs::path& file) {
        Log::SetQuiet(true);
        map = TiledMap::Load(file);
        Log::SetQuiet(false);
    }
};

TEST(TiledMap, ExampleLoadsWithItsExternalTilesetAndFlattenedGroups) {
    QuietLoad load(kLevels / "example.tmj");
    ASSERT_TRUE(load.map);
    EXPECT_EQ(load.log.Count(LogLevel::Error), 0);
    const TiledMap& map = *load.map;
    EXPECT_EQ(map.width, 16);
    EXPECT_EQ(map.height, 8);
    EXPECT_EQ(map.tileWidth, 64);
    EXPECT_EQ(map.tileHeight, 64);
    EXPECT_EQ(map.orientation, "orthogonal");
    EXPECT_EQ(map.properties.String("title"), "Example");

    ASSERT_EQ(map.tilesets.size(), 1u);
    const TiledMap::Tileset& ts = map.tilesets[0];
    EXPECT_TRUE(ts.loaded);
    EXPECT_EQ(ts.firstGid, 1u);
    EXPECT_EQ(ts.source, "example.tsj");
    // Paths compare by their written elements and not by the file they reach, so the expected path
    // is normalised to match the loaded one.
    EXPECT_EQ(ts.file, (kLevels / "example.tsj").lexically_normal());
    EXPECT_EQ(ts.name, "example");
    EXPECT_EQ(ts.tileCount, 16);
    EXPECT_EQ(ts.columns, 8);
    EXPECT_EQ(ts.imagePath, (kLevels / "example.svg").lexically_normal());
    EXPECT_FALSE(ts.IsImageCollection());
    // Only tiles with data of their own get an entry, 11 out of 16 here. That is why FindTile(11)
    // below gives null although the tileset has 16 tiles.
    EXPECT_EQ(ts.tiles.size(), 11u);
    ASSERT_NE(ts.FindTile(4), nullptr);
    EXPECT_EQ(ts.FindTile(4)->properties.String("collision"), "oneway");
    EXPECT_EQ(ts.FindTile(4)->properties.String("tag"), "Through");
    // Fatal, because the next lines read the first collision shape.
    ASSERT_EQ(ts.FindTile(7)->collision.size(), 1u);
    EXPECT_EQ(ts.FindTile(7)->collision[0].kind, Kind::Polygon);
    EXPECT_EQ(ts.FindTile(7)->collision[0].points.size(), 5u);
    EXPECT_EQ(ts.FindTile(9)->collision[0].kind, Kind::Ellipse);
    EXPECT_EQ(ts.FindTile(8)->collision[0].kind, Kind::Polyline);
    EXPECT_EQ(ts.FindTile(11), nullptr);
    // In a tileset cut from one image, existence follows from the tile count and not from the
    // entries: 16 tiles make ids 0 to 15 valid.
    EXPECT_TRUE(ts.HasTile(15));
    EXPECT_FALSE(ts.HasTile(16));
    EXPECT_EQ(ts.SourceRect(0), (TiledMap::Tileset::Rect{0, 0, 64, 64}));
    // With 8 columns, tile 9 is in column 9 % 8 = 1 and row 9 / 8 = 1, so its 64-pixel square
    // starts at 64, 64.
    EXPECT_EQ(ts.SourceRect(9), (TiledMap::Tileset::Rect{64, 64, 64, 64}));

    std::vector<std::string> names;
    for (const auto& l : map.layers) names.push_back(l.name);
    // The order is checked as well as the names. The group "Decor" is not a layer in this list; it
    // survives only as the groupPath of Grass.
    EXPECT_EQ(names, (std::vector<std::string>{"Ground", "Walls", "Platforms", "Grass", "Objects"}));
    const TiledMap::Layer* grass = FindLayer(map, "Grass");
    ASSERT_NE(grass, nullptr);
    EXPECT_EQ(grass->kind, TiledMap::LayerKind::Tiles);
    EXPECT_EQ(grass->groupPath, "Decor");
    EXPECT_EQ(grass->offset, (TiledMap::Point{2, 4}));
    EXPECT_DOUBLE_EQ(grass->opacity, 0.4);
    EXPECT_EQ(grass->properties.String("collision"), "none");
    const TiledMap::Layer* ground = FindLayer(map, "Ground");
    // One gid for each cell, empty ones included: 16 columns by 8 rows.
    EXPECT_EQ(ground->gids.size(), 16u * 8u);
    EXPECT_EQ(ground->properties.String("layer"), "Ground");
    EXPECT_EQ(FindLayer(map, "Objects")->kind, TiledMap::LayerKind::Objects);
    EXPECT_EQ(FindLayer(map, "Objects")->objects.size(), 5u);
}

// A cell's gid carries its flips in flag bits next to the tile number. Resolve separates the two
// and subtracts the tileset's first gid, so gid 2 with the horizontal flag becomes tile 1, flipped
// horizontally.
TEST(TiledMap, FlipBitsOfCellsResolveToTheTileAndItsFlips) {
    QuietLoad load(kLevels / "example.tmj");
    ASSERT_TRUE(load.map);
    const TiledMap& map = *load.map;
    const TiledMap::Layer& ground = *FindLayer(map, "Ground");
    struct Case {
        int column, row;
        int tileId;
        bool h, v, d;
    };
    const Case cases[] = {
        {0, 7, 0, false, false, false},  // plain ground
        {1, 5, 1, true, false, false},   // 45 degree slope mirrored into a down slope
        {4, 0, 7, false, true, false},   // spikes hanging from the ceiling
        {14, 3, 2, false, false, true},  // 1:2 slope turned into a steep one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("cell " + std::to_string(c.column) + "," + std::to_string(c.row));
        const TiledMap::TileRef ref = map.Resolve(ground.GidAt(c.column, c.row));
        ASSERT_TRUE(ref);
        // The addresses are compared: the reference points at the map's own tileset and not at a
        // copy, so it must not outlive the map.
        EXPECT_EQ(ref.tileset, &map.tilesets[0]);
        EXPECT_EQ(ref.tileId, c.tileId);
        EXPECT_EQ(ref.flipHorizontal, c.h);
        EXPECT_EQ(ref.flipVertical, c.v);
        EXPECT_EQ(ref.flipDiagonal, c.d);
    }
    EXPECT_FALSE(map.Resolve(ground.GidAt(0, 0)));   // empty cell
    EXPECT_FALSE(map.Resolve(ground.GidAt(99, 0)));  // outside the layer
    // The tileset starts at gid 1 and has 16 tiles, which makes 16 the last gid it covers and 17
    // the first one outside.
    EXPECT_FALSE(map.Resolve(17));                   // past the tileset's last tile
}

TEST(TiledMap, ObjectsGetWorldPlacesClassesAndTypedProperties) {
    QuietLoad load(kLevels / "example.tmj");
    ASSERT_TRUE(load.map);
    const TiledMap& map = *load.map;
    struct Case {
        int id;
        std::string name, className;
        Kind kind;
        TiledMap::Point position;
        double rotation;
    };
    // World y grows upwards, so a clockwise turn on screen becomes a negative angle. For the
    // rolling coin the corner is at world 10, 4; half a tile right and half a tile down puts the
    // centre at 10.5, 3.5.
    const Case cases[] = {
        {1, "start", "", Kind::Point, {2.5, 3.0}, 0.0},
        {2, "coin", "Coin", Kind::Rectangle, {6.5, 4.5}, 0.0},
        // A tile object turns about its bottom-left corner: 90 degrees clockwise on screen
        // puts its centre half a tile right and half a tile below that corner.
        {3, "rolling coin", "Coin", Kind::Tile, {10.5, 3.5}, -90.0},
        {4, "patrol", "", Kind::Polyline, {8.0, 6.0}, 0.0},
        {5, "zone", "", Kind::Polygon, {1.0, 7.0}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TiledMap::Object* o = FindObject(map, c.id);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->name, c.name);
        EXPECT_EQ(o->className, c.className);
        EXPECT_EQ(o->kind, c.kind);
        // Positions get a tiny tolerance for rounding in the conversion, while the rotation below
        // is compared as an exact double, give or take the last few bits.
        EXPECT_NEAR(o->worldPosition.x, c.position.x, 1e-12);
        EXPECT_NEAR(o->worldPosition.y, c.position.y, 1e-12);
        EXPECT_DOUBLE_EQ(o->worldRotation, c.rotation);
    }
    const TiledMap::Object& coin = *FindObject(map, 2);
    EXPECT_EQ(coin.worldSize, (TiledMap::Point{1.0, 1.0}));
    EXPECT_EQ(FindObject(map, 1)->properties.String("tag"), "StartPoint");
    const TiledMap::Object& rolling = *FindObject(map, 3);
    const TiledMap::TileRef ref = map.Resolve(rolling.gid);
    EXPECT_EQ(ref.tileId, 9);
    EXPECT_TRUE(ref.flipHorizontal);
    // Points are relative to the object's own world position and are given in world units. The
    // patrol stands at 8, 6, so its last point 2, 1 means 10, 7 in the world.
    EXPECT_EQ(FindObject(map, 4)->worldPoints,
              (std::vector<TiledMap::Point>{{0.0, 0.0}, {2.0, 0.0}, {2.0, 1.0}}));
    // The negative y of the last point places it below the object's position, because y points up.
    EXPECT_EQ(FindObject(map, 5)->worldPoints,
              (std::vector<TiledMap::Point>{{0.0, 0.0}, {1.5, 0.0}, {0.75, -1.0}}));

    // Property order is the file's (Tiled sorts by name); types are kept as written.
    std::vector<std::pair<std::string, Type>> typed;
    // Name and type are gathered in pairs so that one comparison checks the order, the types and
    // that nothing is missing or added.
    for (const auto& p : coin.properties.items) typed.emplace_back(p.name, p.type);
    EXPECT_EQ(typed, (std::vector<std::pair<std::string, Type>>{{"glow", Type::Color},
                                                                {"path", Type::Object},
                                                                {"shiny", Type::Bool},
                                                                {"spin", Type::Float},
                                                                {"sprite", Type::File},
                                                                {"value", Type::Int}}));
    EXPECT_EQ(coin.properties.Find("value")->integer, 5);
    EXPECT_DOUBLE_EQ(coin.properties.Find("spin")->number, 1.5);
    EXPECT_TRUE(coin.properties.Find("shiny")->boolean);
    EXPECT_EQ(coin.properties.Find("glow")->color, (TiledMap::Color{0x80, 0xc0, 0xff, 0xff}));
    EXPECT_EQ(coin.properties.Find("sprite")->text, "example.svg");
    // A file property keeps the text as written and also holds the path resolved from the folder
    // of the map.
    EXPECT_EQ(coin.properties.Find("sprite")->file, (kLevels / "example.svg").lexically_normal());
    // An object property stores the id of another object of the map in `integer`. Looking that id
    // up leads from the coin to its patrol path.
    ASSERT_NE(FindObject(map, static_cast<int>(coin.properties.Find("path")->integer)), nullptr);
    EXPECT_EQ(FindObject(map, static_cast<int>(coin.properties.Find("path")->integer))->name, "patrol");
    // A string accessor does not read a property of another type.
    EXPECT_EQ(coin.properties.String("value", "none"), "none");
}

TEST(TiledMap, WorldConversionPutsTheOriginAtTheBottomLeft) {
    QuietLoad example(kLevels / "example.tmj");
    QuietLoad modern(kLevels / "modern.tmj");
    // Both maps are dereferenced while the table below is built, so a failed load has to stop the
    // test here.
    ASSERT_TRUE(example.map && modern.map);
    struct Case {
        const TiledMap* map;
        TiledMap::Point pixel, world;
    };
    // World y is measured up from the bottom edge. The example is 8 * 64 = 512 pixels high, so
    // pixel 96, 480 becomes 96 / 64 = 1.5 and (512 - 480) / 64 = 0.5. The modern map is 96 pixels
    // high at 16 pixels per unit, so 32, 32 becomes 2 and (96 - 32) / 16 = 4.
    const Case cases[] = {
        {&*example.map, {0, 0}, {0, 8}},        {&*example.map, {0, 512}, {0, 0}},
        {&*example.map, {96, 480}, {1.5, 0.5}}, {&*modern.map, {0, 96}, {0, 0}},
        {&*modern.map, {32, 32}, {2, 4}},       {&*modern.map, {8, 88}, {0.5, 0.5}},
    };
    for (const Case& c : cases) {
        // Exact comparison works in both directions because these values are halves and whole
        // numbers, which a double holds without rounding.
        EXPECT_EQ(c.map->ToWorld(c.pixel), c.world);
        EXPECT_EQ(c.map->ToPixel(c.world), c.pixel);
    }
    EXPECT_EQ(example.map->CellSize(), (TiledMap::Point{1, 1}));
    EXPECT_EQ(example.map->CellMin(0, 7), (TiledMap::Point{0, 0}));
    // Rows count down from the top but the result is the cell's bottom-left corner, so row 0 of 8
    // starts at y = 8 - 1 - 0 = 7.
    EXPECT_EQ(example.map->CellMin(3, 0), (TiledMap::Point{3, 7}));
    // pixelsPerUnit 16 with 32 px tiles: a tile is 2 units.
    EXPECT_EQ(modern.map->CellSize(), (TiledMap::Point{2, 2}));
    // The map has 96 / 32 = 3 rows, so row 2 is the lowest and starts at y 0; column 1 starts at 1
    // * 2 = 2.
    EXPECT_EQ(modern.map->CellMin(1, 2), (TiledMap::Point{2, 0}));
}

TEST(TiledMap, LaterSpellingEmbeddedImageCollectionAndBase64Cells) {
    QuietLoad load(kLevels / "modern.tmj");
    ASSERT_TRUE(load.map);
    EXPECT_EQ(load.log.Count(LogLevel::Error), 0);
    const TiledMap& map = *load.map;
    ASSERT_EQ(map.tilesets.size(), 1u);
    const TiledMap::Tileset& ts = map.tilesets[0];
    EXPECT_TRUE(ts.source.empty());
    // An embedded tileset has no source of its own, so the map is recorded as its file.
    EXPECT_EQ(ts.file, kLevels / "modern.tmj");
    EXPECT_TRUE(ts.IsImageCollection());
    EXPECT_EQ(ts.objectAlignment, "bottom");
    EXPECT_TRUE(ts.HasTile(0));
    EXPECT_FALSE(ts.HasTile(1));  // ids of a collection may have gaps
    // Fatal, because the lines below dereference FindTile(5) without a check.
    ASSERT_TRUE(ts.HasTile(5));
    EXPECT_EQ(ts.FindTile(0)->className, "Crate");
    EXPECT_EQ(ts.FindTile(5)->imagePath, (kLevels / "tall.svg").lexically_normal());
    EXPECT_EQ(ts.FindTile(5)->imageHeight, 64);
    // In an image collection each tile has its own picture, so the rectangle starts at 0, 0 and
    // covers all of it instead of a place in a shared grid.
    EXPECT_EQ(ts.SourceRect(5), (TiledMap::Tileset::Rect{0, 0, 32, 64}));
    ASSERT_EQ(ts.FindTile(5)->animation.size(), 2u);
    // Animation frames name tiles by their id within the tileset, so 0 is the first tile and not
    // an empty cell as it would be for a gid.
    EXPECT_EQ(ts.FindTile(5)->animation[1].tileId, 0);
    EXPECT_EQ(ts.FindTile(5)->animation[1].durationMs, 250);

    ASSERT_EQ(map.layers.size(), 3u);
    const TiledMap::Layer& sky = map.layers[0];
    EXPECT_EQ(sky.kind, TiledMap::LayerKind::Image);
    EXPECT_EQ(sky.imagePath, (kLevels / "sky.svg").lexically_normal());
    EXPECT_TRUE(sky.repeatX);
    EXPECT_FALSE(sky.repeatY);
    EXPECT_EQ(sky.offset, (TiledMap::Point{8, 0}));
    EXPECT_EQ(sky.parallax, (TiledMap::Point{0.25, 1}));
    const TiledMap::Layer& tiles = map.layers[1];
    // The decoded cells of a grid 4 wide and 3 high, row by row from the top. The flip flag must
    // come through the base64 decoding unchanged.
    EXPECT_EQ(tiles.gids,
              (std::vector<std::uint32_t>{0, 0, 0, 0, 0, 0, 0, 0, 1, 6 | TiledMap::kFlipHorizontal, 0, 0}));
    // Column 1 of row 2 is entry 2 * 4 + 1 = 9, which holds gid 6 with the horizontal flag. Taking
    // off the flag and the first gid 1 leaves tile 5.
    EXPECT_EQ(map.Resolve(tiles.GidAt(1, 2)).tileId, 5);

    const TiledMap::Object& door = *FindObject(map, 1);
    EXPECT_EQ(door.className, "Door");
    EXPECT_EQ(door.worldPosition, (TiledMap::Point{2.0, 4.5}));
    EXPECT_EQ(door.worldSize, (TiledMap::Point{2.0, 1.0}));
    const TiledMap::Property& config = *door.properties.Find("config");
    EXPECT_EQ(config.type, Type::Class);
    EXPECT_EQ(config.customType, "DoorConfig");
    std::vector<std::pair<std::string, Type>> members;
    for (const auto& m : config.members) members.emplace_back(m.name, m.type);
    EXPECT_EQ(
        members,
        (std::vector<std::pair<std::string, Type>>{
            {"count", Type::Int}, {"inner", Type::Class}, {"open", Type::Bool}, {"speed", Type::Float}}));
    // Index 1 is "inner" in the order checked just above. It is a class inside a class, which
    // shows that members are read to more than one level.
    EXPECT_EQ(config.members[1].members.at(0).text, "x");
    EXPECT_EQ(door.properties.Find("target")->file, (kLevels / "example.tmj").lexically_normal());
    const TiledMap::Object& lamp = *FindObject(map, 2);
    EXPECT_EQ(lamp.kind, Kind::Ellipse);
    EXPECT_EQ(lamp.worldPosition, (TiledMap::Point{4.5, 3.5}));
    const TiledMap::Object& sign = *FindObject(map, 3);
    EXPECT_EQ(sign.kind, Kind::Text);
    EXPECT_EQ(sign.text, "Hello");
    // A hidden object is still loaded and only marked as not visible.
    EXPECT_FALSE(sign.visible);
}

// Each broken file: exactly one error line, naming the file and what is wrong, and
// everything else of the map is there.
TEST(TiledMap, BadLevelDataGivesOneLineAndTheRestLoads) {
    // Dereferences the layer without a check, so it may be used only for files that load and have
    // an Objects layer.
    auto objectsOf = [](const TiledMap& m) { return FindLayer(m, "Objects")->objects.size(); };
    struct Case {
        std::string file;
        bool loads;
        std::vector<std::string> said;  // each must appear in the one line
        std::function<void(const TiledMap&)> rest;
    };
    // Where `loads` is true, the damage costs only the part concerned. Several faults of one kind
    // share a line: the two bad cells of bad_gid.tmj are reported together, with the first one as
    // the example.
    const std::vector<Case> cases = {
        {"not_json.tmj", false, {"not valid JSON"}, nullptr},
        {"isometric.tmj", false, {"orientation 'isometric'"}, nullptr},
        {"infinite.tmj", false, {"infinite"}, nullptr},
        {"bad_map_field.tmj", false, {"'width' has the wrong type"}, nullptr},
        {"missing_tileset.tmj",
         true,
         {"tileset 'missing.tsj'", "cannot open"},
         [&](const TiledMap& m) {
             // Inside a lambda a failed ASSERT leaves only the lambda; the checks in the loop
             // below still run for this case.
             ASSERT_EQ(m.tilesets.size(), 1u);
             EXPECT_FALSE(m.tilesets[0].loaded);
             EXPECT_EQ(objectsOf(m), 2u);
             const TiledMap::Layer& ground = *FindLayer(m, "Ground");
             // The raw gid stays in the cell even though its tileset did not load. Only Resolve
             // turns it into no tile.
             EXPECT_EQ(ground.GidAt(0, 0), 1u);
             EXPECT_FALSE(m.Resolve(ground.GidAt(0, 0)));
             // Its tiles make no colliders and no further lines.
             TileColliderMerger merger(m);
             EXPECT_TRUE(merger.Build(ground).empty());
         }},
        {"bad_property_value.tmj",
         true,
         {"property 'value' of object 2 'coin'", "declared int"},
         [&](const TiledMap& m) {
             const TiledMap::Object& coin = *FindObject(m, 2);
             // Just the faulty property is dropped: the object and its other property "label"
             // remain.
             EXPECT_EQ(coin.properties.Find("value"), nullptr);
             EXPECT_EQ(coin.properties.String("label"), "gold");
             EXPECT_EQ(objectsOf(m), 2u);
         }},
        {"unknown_property_type.tmj",
         true,
         {"property 'offset' of object 2 'coin'", "unknown type 'vector'"},
         [&](const TiledMap& m) { EXPECT_EQ(FindObject(m, 2)->properties.String("label"), "gold"); }},
        {"unknown_class.tmj",
         true,
         {"object 2 'coin'", "unknown class 'Dragon'"},
         [&](const TiledMap& m) { EXPECT_EQ(objectsOf(m), 2u); }},
        {"bad_gid.tmj",
         true,
         {"layer 'Ground'", "2 cells hold ids of no tile (first: gid 99 at column 1, row 0)"},
         [&](const TiledMap& m) {
             const TiledMap::Layer& ground = *FindLayer(m, "Ground");
             EXPECT_TRUE(m.Resolve(ground.GidAt(0, 0)));
             EXPECT_FALSE(m.Resolve(ground.GidAt(1, 0)));
         }},
        {"template_object.tmj",
         true,
         {"object 3", "template 'coin.tx'"},
         [&](const TiledMap& m) { EXPECT_EQ(objectsOf(m), 2u); }},
        {"compressed_layer.tmj",
         true,
         {"layer 'Ground'", "compressed (zlib)"},
         [&](const TiledMap& m) {
             const TiledMap::Layer& ground = *FindLayer(m, "Ground");
             // The layer keeps its full size with every one of its 6 cells empty, so code that
             // indexes by column and row still finds an entry for each cell.
             EXPECT_EQ(ground.gids, std::vector<std::uint32_t>(6, 0));
             EXPECT_EQ(objectsOf(m), 2u);
         }},
        {"bad_pixels_per_unit.tmj",
         true,
         {"pixelsPerUnit", "using the tile size"},
         [&](const TiledMap& m) {
             // Falling back to the tile size as pixels per unit makes every cell exactly 1 by 1
             // world unit.
             EXPECT_EQ(m.CellSize(), (TiledMap::Point{1, 1}));
         }},
        {"broken_object_polygon.tmj",
         true,
         {"object 3 'sliver'", "broken polygon", "fewer than 3"},
         [&](const TiledMap& m) { EXPECT_EQ(objectsOf(m), 2u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path file = kLevels / "broken" / c.file;
        QuietLoad load(file);
        // QuietLoad has already switched quiet mode off again, and the two steps below can log
        // lines too.
        Log::SetQuiet(true);
        // Load does not know which classes exist, so this separate step reports them through a
        // predicate that accepts only "Coin". It is the source of the line expected for
        // unknown_class.tmj, and it runs for every loaded file to show that it adds nothing to the
        // others.
        if (load.map) load.map->ReportUnknownClasses([](std::string_view name) { return name == "Coin"; });
        if (load.map && c.rest) c.rest(*load.map);
        Log::SetQuiet(false);
        EXPECT_EQ(load.map.has_value(), c.loads);
        // Counted only after the class report and the case's own checks, so a second line from any
        // of these steps fails the test. It is fatal because the first line is read next.
        ASSERT_EQ(load.log.Lines().size(), 1u);
        const LogLine& line = load.log.Lines()[0];
        EXPECT_EQ(line.level, LogLevel::Error);
        EXPECT_NE(line.text.find(file.generic_string()), std::string::npos) << line.text;
        for (const std::string& s : c.said) EXPECT_NE(line.text.find(s), std::string::npos) << line.text;
    }
}

}  // namespace
}  // namespace ms
