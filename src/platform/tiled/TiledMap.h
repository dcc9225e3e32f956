#pragma once
// A level map saved by the Tiled editor in its JSON format (.tmj, with tilesets embedded or in
// .tsj files), read into plain data. Nothing here knows scene objects or physics: the level
// loader turns layers into colliders (see TileColliderMerger), objects into prefab instances
// and markers, and tile layers into cached render layers.
//
// Two coordinate systems appear below:
// - Tiled pixels: what the file says. y points down, (0, 0) is the map's top-left corner, and
//   rotations are degrees clockwise. Every field named x, y, width, height, rotation, points
//   or offset is in these units, exactly as written, so nothing is lost on the way back.
// - World units: y points up, 1 tile = 1 unit unless the map property `pixelsPerUnit` (int or
//   float, > 0) says otherwise, and the map's bottom-left corner is the origin. Rotations are
//   degrees counter-clockwise. Fields named world* are in these units.
//
// Bad data never stops a load that can go on: each fault gives one error line through ms::Log
// naming the file and the object, tile or layer, and that piece is left out. Load returns
// nullopt only when the map itself cannot be used (unreadable, not JSON, not orthogonal,
// infinite, no size).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ms {

class TiledMap {
  public:
    struct Point {
        double x = 0.0;
        double y = 0.0;
        bool operator==(const Point&) const = default;
    };

    // 8 bits per channel as Tiled writes them ("#AARRGGBB" or "#RRGGBB").
    struct Color {
        std::uint8_t r = 0, g = 0, b = 0, a = 255;
        bool operator==(const Color&) const = default;
    };

    // The property types of the editor. A property keeps the type it was written with, so a
    // field override can refuse an int where a string field is declared, and say so.
    enum class PropertyType { String, Int, Float, Bool, Color, File, Object, Class };
    static const char* ToString(PropertyType type);  // the editor's names: "string", "int", ...

    struct Property {
        std::string name;
        PropertyType type = PropertyType::String;
        std::string customType;      // "propertytype": the name of a custom enum or class type, if any
        std::string text;            // String; File as written; Color as written
        std::filesystem::path file;  // File, resolved against the folder of the file that holds it
        std::int64_t integer = 0;    // Int; Object (the id of an object of this map, 0 = none)
        double number = 0.0;         // Float
        bool boolean = false;        // Bool
        Color color;                 // Color
        // Class: member values as written. The file does not carry member types; they are
        // taken from the JSON value (number with a fraction = Float, without = Int, object =
        // Class, otherwise String or Bool).
        std::vector<Property> members;
    };

    struct PropertyList {
        std::vector<Property> items;  // in file order
        const Property* Find(std::string_view name) const;
        // Value of a string property, or `fallback` when it is missing or has another type.
        std::string String(std::string_view name, std::string_view fallback = {}) const;
    };

    enum class ObjectKind { Rectangle, Point, Ellipse, Polygon, Polyline, Tile, Text };

    // An object of an object layer, or a collision shape of a tile (then its pixels are
    // relative to the tile image's top-left corner and the world* fields are left empty).
    struct Object {
        int id = 0;
        std::string name;
        std::string className;  // "class" (Tiled 1.9 and later) or "type" (Tiled 1.8)
        ObjectKind kind = ObjectKind::Rectangle;
        double x = 0.0, y = 0.0, width = 0.0, height = 0.0;  // Tiled pixels
        double rotation = 0.0;                               // degrees clockwise
        bool visible = true;
        std::vector<Point> points;  // Polygon, Polyline: pixels relative to (x, y)
        std::uint32_t gid = 0;      // Tile: the raw global tile id, flip bits included
        std::string text;           // Text
        PropertyList properties;

        // Where it stands in the world, layer offsets included. The position is the centre
        // for rectangles, ellipses, tiles and text (rotation taken into account: Tiled turns
        // rectangles about their top-left corner and tiles about their alignment point), the
        // point itself for points, and the origin (x, y) for polygons and polylines.
        Point worldPosition;
        double worldRotation = 0.0;      // degrees counter-clockwise
        Point worldSize;                 // width and height in units
        std::vector<Point> worldPoints;  // Polygon, Polyline: units relative to worldPosition, not rotated
    };

    struct TileFrame {
        int tileId = 0;
        int durationMs = 0;
    };

    // Only tiles with something to say (properties, class, shapes, an image, an animation)
    // are listed; all others of an image tileset exist implicitly.
    struct Tile {
        int id = 0;
        std::string className;
        PropertyList properties;
        std::vector<Object> collision;  // the tile's "objectgroup", in tile pixels
        std::vector<TileFrame> animation;
        // Image-collection tilesets: each tile has its own image.
        std::string image;
        std::filesystem::path imagePath;
        int imageWidth = 0, imageHeight = 0;
    };

    struct Tileset {
        std::uint32_t firstGid = 0;
        std::string source;          // "source" as written for external tilesets, empty when embedded
        std::filesystem::path file;  // the file the tileset was read from (the .tsj, or the map)
        // False when the external file could not be used; its tiles then resolve to nothing
        // (the one error line has been written).
        bool loaded = false;
        std::string name;
        int tileWidth = 0, tileHeight = 0;
        int tileCount = 0, columns = 0;
        int margin = 0, spacing = 0;
        std::string image;  // empty for image collections
        std::filesystem::path imagePath;
        int imageWidth = 0, imageHeight = 0;
        Point tileOffset;             // pixels
        std::string objectAlignment;  // "unspecified" means bottom-left on orthogonal maps
        PropertyList properties;
        std::vector<Tile> tiles;  // sorted by id

        bool IsImageCollection() const { return image.empty(); }
        const Tile* FindTile(int id) const;
        bool HasTile(int id) const;
        // Where a tile is drawn from, in pixels of its image: the tileset's image, or for
        // image collections the tile's own image (all of it).
        struct Rect {
            int x = 0, y = 0, width = 0, height = 0;
            bool operator==(const Rect&) const = default;
        };
        Rect SourceRect(int id) const;
    };

    enum class LayerKind { Tiles, Objects, Image };

    // Group layers are flattened: their children appear in draw order with the group's
    // offset, opacity, visibility, parallax and tint applied, and the group names in groupPath.
    struct Layer {
        LayerKind kind = LayerKind::Tiles;
        int id = 0;
        std::string name;
        std::string groupPath;  // "Outer/Inner" for a layer inside groups, empty at the top
        bool visible = true;
        double opacity = 1.0;
        Point offset;  // pixels, groups included
        Point parallax{1.0, 1.0};
        std::optional<Color> tint;
        PropertyList properties;
        // Tiles: width * height raw gids, rows from the top, flip bits kept.
        int width = 0, height = 0;
        std::vector<std::uint32_t> gids;
        // Objects
        std::vector<Object> objects;
        // Image
        std::string image;
        std::filesystem::path imagePath;
        bool repeatX = false, repeatY = false;

        std::uint32_t GidAt(int column, int row) const;  // 0 outside the layer
    };

    // The top bits of a gid flip the tile: the diagonal flip (swap x and y) comes first, then
    // the horizontal, then the vertical one. The fourth bit is for hexagonal maps and ignored.
    static constexpr std::uint32_t kFlipHorizontal = 0x80000000u;
    static constexpr std::uint32_t kFlipVertical = 0x40000000u;
    static constexpr std::uint32_t kFlipDiagonal = 0x20000000u;
    static constexpr std::uint32_t kRotateHexagonal = 0x10000000u;
    static constexpr std::uint32_t kGidMask = 0x0FFFFFFFu;

    struct TileRef {
        const Tileset* tileset = nullptr;  // null for an empty cell or a gid of no usable tileset
        int tileId = -1;                   // local to the tileset
        bool flipHorizontal = false, flipVertical = false, flipDiagonal = false;
        explicit operator bool() const { return tileset != nullptr; }
    };

    static std::optional<TiledMap> Load(const std::filesystem::path& tmj);

    TileRef Resolve(std::uint32_t gid) const;

    // Tiled pixels (map space, layer offsets already added) to world units and back.
    Point ToWorld(Point pixel) const;
    Point ToPixel(Point world) const;
    double PixelsPerUnitX() const { return pixelsPerUnitX_; }
    double PixelsPerUnitY() const { return pixelsPerUnitY_; }
    // Size of one tile cell in world units, and the world rectangle of a cell (row 0 is the
    // top row of the map, as in the file).
    Point CellSize() const;
    Point CellMin(int column, int row) const;  // bottom-left corner

    // Objects whose class is not empty and not known (no prefab of that name): one error line
    // each, naming the map and the object. Returns how many there were.
    int ReportUnknownClasses(const std::function<bool(std::string_view)>& isKnown) const;

    // The map's file as it was passed to Load; used to name it in log lines.
    const std::filesystem::path& File() const { return file_; }

    std::string orientation;  // always "orthogonal" once loaded
    std::string renderOrder;
    int width = 0, height = 0;          // tiles
    int tileWidth = 0, tileHeight = 0;  // pixels
    std::optional<Color> backgroundColor;
    PropertyList properties;
    std::vector<Tileset> tilesets;  // sorted by firstGid
    std::vector<Layer> layers;      // draw order, groups flattened

  private:
    std::filesystem::path file_;
    double pixelsPerUnitX_ = 1.0;
    double pixelsPerUnitY_ = 1.0;

    friend class TiledMapReader;
};

}  // namespace ms
