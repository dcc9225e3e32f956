#pragma once
// Turns a tile layer into static collider shapes in world units, from the collision shapes
// that the tileset draws on each tile (flips applied), grouped by collider kind, tag and
// physics layer.
//
// What a tile collides as comes from the property `collision` ("solid", "oneway",
// "stickwall", "nosliding", "deadzone", or "none" for no collider), and its tag and physics
// layer from the string properties `tag` and `layer`. Each is looked up on the layer first,
// then on the tile: a layer property, when set, holds for every tile of the layer (so a
// decoration layer drawn with solid tiles says `collision: none` once). A tile with shapes
// and no `collision` anywhere is solid.
//
// Merging keeps the surface: a ray from outside the geometry hits the merged shapes at the
// same point, with the same normal, as it hits the tiles one by one. Axis-aligned boxes
// (full tiles, half tiles, thin one-way boards) are merged into maximal rows and then
// stacked; any other polygon stays exactly as drawn, split into convex pieces of at most
// `maxPolygonVertices` vertices; horizontal and vertical edges (polylines) that continue
// each other are joined. The arithmetic runs in map pixels, where tile coordinates are
// exact, and each result is converted to world units once.
//
// Faulty tile shapes (a polygon with fewer than 3 points, no area or crossing edges; an
// ellipse that is not a circle; an unknown `collision` value) give one error line per tile
// for the lifetime of the merger, naming the tileset's file, the tileset and the tile id, and
// that shape is left out.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/tiled/TiledMap.h"

namespace ms {

class TileColliderMerger {
  public:
    using Point = TiledMap::Point;

    enum class Kind { Solid, OneWay, StickWall, NoSliding, DeadZone };
    static const char* ToString(Kind kind);  // the property value: "solid", "oneway", ...

    enum class ShapeType { Polygon, Circle, Edge };

    struct Shape {
        ShapeType type = ShapeType::Polygon;
        // Polygon: 3..maxPolygonVertices vertices, convex, counter-clockwise. Edge: 2 points.
        std::vector<Point> points;
        Point centre;  // Circle
        double radius = 0.0;
    };

    struct Group {
        Kind kind = Kind::Solid;
        std::string tag;    // empty: untagged
        std::string layer;  // physics layer name; empty: the default layer
        std::vector<Shape> shapes;
    };

    struct Options {
        bool merge = true;  // false: one set of shapes per tile cell (for comparison and debugging)
        int maxPolygonVertices = 8;
    };

    explicit TileColliderMerger(const TiledMap& map) : TileColliderMerger(map, Options{}) {}
    TileColliderMerger(const TiledMap& map, Options options);

    // Groups in a stable order (kind, then tag, then layer); a layer without colliders gives
    // none. Non-tile layers give none.
    std::vector<Group> Build(const TiledMap::Layer& layer);

  private:
    struct Box {
        double x0, y0, x1, y1;  // map pixels, x0 < x1, y0 < y1
    };
    struct Circle {
        Point centre;
        double radius;
    };
    struct Segment {
        Point a, b;
    };
    // One tile's shapes in pixels relative to its image's top-left corner, flips applied.
    struct TileShapes {
        bool hasShapes = false;
        bool none = false;  // the tile says `collision: none` (or a kind that does not exist)
        Kind kind = Kind::Solid;
        std::string tag, layer;
        std::vector<Box> boxes;
        std::vector<std::vector<Point>> polygons;  // convex pieces
        std::vector<Circle> circles;
        std::vector<Segment> segments;
        Point drawnSize;  // the tile image's size once flipped
    };
    struct Pieces {
        std::vector<Box> boxes;
        std::vector<std::vector<Point>> polygons;
        std::vector<Circle> circles;
        std::vector<Segment> segments;
    };
    using GroupKey = std::tuple<Kind, std::string, std::string>;

    const TileShapes& ShapesOf(const TiledMap::TileRef& ref, std::uint32_t flips);
    TileShapes MakeShapes(const TiledMap::TileRef& ref);
    void Report(const TiledMap::Tileset& tileset, int tileId, const std::string& what);
    Group Finish(const GroupKey& key, Pieces pieces) const;
    static std::vector<Box> MergeBoxes(std::vector<Box> boxes);
    static std::vector<Segment> MergeSegments(std::vector<Segment> segments);

    const TiledMap& map_;
    Options options_;
    std::map<std::tuple<std::uint32_t, int, std::uint32_t>, TileShapes> cache_;  // firstGid, tile, flips
    std::set<std::pair<std::uint32_t, int>> reported_;                           // firstGid, tile
};

}  // namespace ms
