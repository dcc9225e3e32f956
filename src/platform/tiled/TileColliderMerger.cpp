/*
 * Walks a tile layer cell by cell and gathers the shapes of its tiles into groups, each then
 * finished into world-space colliders. Shapes are worked out once per tile and flip combination in
 * image pixels, cached, and shifted to each cell that uses them. Merging compares coordinates for
 * equality, so it runs on pixels before the conversion to world units. The cache and the set of
 * reported tiles live across Build calls. The map is held by reference: it must outlive the
 * merger, and changes to a tile already cached are not picked up.
 */
#include "platform/tiled/TileColliderMerger.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/log/Log.h"
#include "platform/tiled/PolygonTools.h"

namespace ms {
namespace {

using Point = TiledMap::Point;

// Quarter turns are done exactly so that a rotated box stays axis-aligned to the bit.
Point Rotated(Point p, double degrees) {
    double d = std::fmod(degrees, 360.0);
    // fmod keeps the sign, so -90 is still -90 here and becomes 270. The exact cases below matter
    // because AsBox compares coordinates for equality, and a rounded sine or cosine could turn a
    // box into a general polygon.
    if (d < 0) d += 360.0;
    if (d == 0.0) return p;
    if (d == 90.0) return {-p.y, p.x};
    if (d == 180.0) return {-p.x, -p.y};
    if (d == 270.0) return {p.y, -p.x};
    const double r = d * 3.14159265358979323846 / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// The same cell flips the tile image gets: diagonal (swap x and y) first, then horizontal,
// then vertical, within the image's size.
struct Flip {
    bool horizontal, vertical, diagonal;
    Point size;  // after the diagonal flip

    // With a 32 x 16 image, diagonal and horizontal flips make size (16, 32), and (32, 0) goes to
    // (0, 32) and then (16, 32). An odd number of flips reverses a polygon's winding, which Finish
    // puts right in world space.
    Point operator()(Point p) const {
        if (diagonal) p = {p.y, p.x};
        if (horizontal) p.x = size.x - p.x;
        if (vertical) p.y = size.y - p.y;
        return p;
    }
};

// An empty result has two meanings, told apart by none: true for the value "none", false for a
// word that is not known. The comparison is case-sensitive.
std::optional<TileColliderMerger::Kind> ParseKind(const std::string& value, bool& none) {
    none = value == "none";
    if (value == "solid") return TileColliderMerger::Kind::Solid;
    if (value == "oneway") return TileColliderMerger::Kind::OneWay;
    if (value == "stickwall") return TileColliderMerger::Kind::StickWall;
    if (value == "nosliding") return TileColliderMerger::Kind::NoSliding;
    if (value == "deadzone") return TileColliderMerger::Kind::DeadZone;
    return std::nullopt;
}

// An axis-aligned rectangle given as 4 corners, or nothing.
template <class Box>
std::optional<Box> AsBox(const std::vector<Point>& polygon) {
    // Extra points along the sides are dropped first, so a rectangle drawn with six points still
    // counts as a box.
    const std::vector<Point> p = PolygonTools::WithoutCollinear(polygon);
    if (p.size() != 4) return std::nullopt;
    for (size_t i = 0; i < 4; ++i) {
        const Point& a = p[i];
        const Point& b = p[(i + 1) % 4];
        if (a.x != b.x && a.y != b.y) return std::nullopt;
    }
    Box box{p[0].x, p[0].y, p[0].x, p[0].y};
    for (const Point& q : p) {
        box.x0 = std::min(box.x0, q.x);
        box.y0 = std::min(box.y0, q.y);
        box.x1 = std::max(box.x1, q.x);
        box.y1 = std::max(box.y1, q.y);
    }
    if (box.x0 == box.x1 || box.y0 == box.y1) return std::nullopt;
    return box;
}

}  // namespace

const char* TileColliderMerger::ToString(Kind kind) {
    switch (kind) {
        case Kind::Solid:
            return "solid";
        case Kind::OneWay:
            return "oneway";
        case Kind::StickWall:
            return "stickwall";
        case Kind::NoSliding:
            return "nosliding";
        case Kind::DeadZone:
            return "deadzone";
    }
    return "solid";
}

TileColliderMerger::TileColliderMerger(const TiledMap& map, Options options) : map_(map), options_(options) {
    options_.maxPolygonVertices = std::max(options_.maxPolygonVertices, 3);
}

void TileColliderMerger::Report(const TiledMap::Tileset& tileset, int tileId, const std::string& what) {
    // The set ignores flips and the message, so a tile's second fault, or the same one in another
    // orientation, stays silent.
    if (!reported_.insert({tileset.firstGid, tileId}).second) return;
    Log::Error(tileset.file.generic_string() + ": tileset '" + tileset.name + "' tile " +
               std::to_string(tileId) + ": " + what);
}

// The flip bits are part of the key because each orientation has its own coordinates. Entries are
// not erased and std::map does not move them, so the returned reference stays valid while others
// are added.
const TileColliderMerger::TileShapes& TileColliderMerger::ShapesOf(const TiledMap::TileRef& ref,
                                                                   std::uint32_t flips) {
    const auto key = std::make_tuple(ref.tileset->firstGid, ref.tileId, flips);
    auto it = cache_.find(key);
    if (it == cache_.end()) it = cache_.emplace(key, MakeShapes(ref)).first;
    return it->second;
}

// Absent properties leave the defaults: solid, no tag, no layer. A faulty shape is reported and
// skipped while the others are kept, so the result may have no shapes at all.
TileColliderMerger::TileShapes TileColliderMerger::MakeShapes(const TiledMap::TileRef& ref) {
    TileShapes out;
    const TiledMap::Tileset& tileset = *ref.tileset;
    const TiledMap::Tile* tile = tileset.FindTile(ref.tileId);
    Point size{static_cast<double>(tileset.tileWidth), static_cast<double>(tileset.tileHeight)};
    if (tile && tile->imageWidth > 0 && tile->imageHeight > 0)
        size = {static_cast<double>(tile->imageWidth), static_cast<double>(tile->imageHeight)};
    // Swapped before Flip gets it, because the mirrors act on the image after its diagonal flip:
    // 32 x 16 is drawn as 16 x 32.
    if (ref.flipDiagonal) std::swap(size.x, size.y);
    out.drawnSize = size;
    if (!tile || tile->collision.empty()) return out;

    const Flip flip{ref.flipHorizontal, ref.flipVertical, ref.flipDiagonal, size};
    auto stringProperty = [&](const char* name, std::string& value) {
        const TiledMap::Property* p = tile->properties.Find(name);
        if (!p) return false;
        if (p->type != TiledMap::PropertyType::String) {
            Report(tileset, tile->id,
                   std::string("property '") + name + "' is " + TiledMap::ToString(p->type) +
                       ", not string; ignored");
            return false;
        }
        value = p->text;
        return true;
    };
    std::string kind;
    if (stringProperty("collision", kind)) {
        bool none = false;
        const std::optional<Kind> parsed = ParseKind(kind, none);
        if (parsed) {
            out.kind = *parsed;
        } else if (none) {
            out.none = true;
        } else {
            Report(tileset, tile->id, "unknown collision kind '" + kind + "'; the tile is left out");
            // Handled like none, so the tile collides only if the layer sets a kind of its own.
            out.none = true;
        }
    }
    stringProperty("tag", out.tag);
    stringProperty("layer", out.layer);

    const double ppuX = map_.PixelsPerUnitX(), ppuY = map_.PixelsPerUnitY();
    for (const TiledMap::Object& o : tile->collision) {
        const Point origin{o.x, o.y};
        // Rotation is about the object's own origin and the flip about the whole image, so the
        // order matters. For origin (16, 0), a 90 degree turn and a horizontal flip of a
        // 16-pixel-wide image, local (8, 0) becomes (0, 8), then (16, 8), then (0, 8).
        auto place = [&](Point local) {
            const Point r = Rotated(local, o.rotation);
            return flip({origin.x + r.x, origin.y + r.y});
        };
        const std::string shape = "collision shape " + std::to_string(o.id);
        switch (o.kind) {
            case TiledMap::ObjectKind::Rectangle: {
                if (!(o.width > 0.0) || !(o.height > 0.0)) {
                    Report(tileset, tile->id,
                           "broken polygon: " + shape + " is a rectangle with no area; left out");
                    break;
                }
                const std::vector<Point> corners{place({0, 0}), place({o.width, 0}),
                                                 place({o.width, o.height}), place({0, o.height})};
                if (auto box = AsBox<Box>(corners))
                    out.boxes.push_back(*box);
                else
                    out.polygons.push_back(corners);
                break;
            }
            case TiledMap::ObjectKind::Polygon: {
                std::vector<Point> pts;
                for (const Point& p : o.points) pts.push_back(place(p));
                const PolygonTools::Fault fault = PolygonTools::Check(pts);
                if (fault != PolygonTools::Fault::None) {
                    Report(
                        tileset, tile->id,
                        "broken polygon: " + shape + " has " + PolygonTools::ToString(fault) + "; left out");
                    break;
                }
                // A polygon that happens to be an upright rectangle is stored as a box, so it can
                // merge with neighbouring full tiles.
                if (auto box = AsBox<Box>(pts)) {
                    out.boxes.push_back(*box);
                    break;
                }
                for (auto& piece : PolygonTools::SplitConvex(pts, options_.maxPolygonVertices))
                    out.polygons.push_back(std::move(piece));
                break;
            }
            case TiledMap::ObjectKind::Polyline: {
                std::vector<Point> pts;
                for (const Point& p : o.points) pts.push_back(place(p));
                const size_t before = out.segments.size();
                // A polyline stays open: no segment runs from the last point to the first. Writing
                // i + 1 < size avoids size - 1, which would wrap round on an empty list.
                for (size_t i = 0; i + 1 < pts.size(); ++i)
                    if (!(pts[i] == pts[i + 1])) out.segments.push_back({pts[i], pts[i + 1]});
                if (out.segments.size() == before)
                    Report(tileset, tile->id,
                           "broken polyline: " + shape + " has fewer than 2 distinct points; left out");
                break;
            }
            case TiledMap::ObjectKind::Ellipse: {
                // Round in the world, not only in pixels: non-square pixels per unit stretch it.
                if (!(o.width > 0.0) || o.width != o.height || o.width / ppuX != o.height / ppuY) {
                    Report(
                        tileset, tile->id,
                        shape + " is an ellipse that is not a circle; use a circle or a polygon; left out");
                    break;
                }
                // The centre needs place because rotation pivots on the object's origin: a
                // 16-pixel circle at (0, 0) turned by 90 degrees has its centre move from (8, 8)
                // to (-8, 8). Turns and flips leave the radius alone.
                out.circles.push_back({place({o.width * 0.5, o.height * 0.5}), o.width * 0.5});
                break;
            }
            case TiledMap::ObjectKind::Point:
            case TiledMap::ObjectKind::Tile:
            case TiledMap::ObjectKind::Text:
                break;  // not shapes; authors may mark things with them
        }
    }
    out.hasShapes =
        !out.boxes.empty() || !out.polygons.empty() || !out.circles.empty() || !out.segments.empty();
    return out;
}

// Layer properties are read once and, where set, beat the tile's own. A layer kind of none returns
// before a tile is looked at, so this call reports no faults in its tiles.
std::vector<TileColliderMerger::Group> TileColliderMerger::Build(const TiledMap::Layer& layer) {
    if (layer.kind != TiledMap::LayerKind::Tiles) return {};
    const std::string where = map_.File().generic_string() + ": layer '" + layer.name + "': ";
    auto layerString = [&](const char* name) -> std::optional<std::string> {
        const TiledMap::Property* p = layer.properties.Find(name);
        if (!p) return std::nullopt;
        if (p->type != TiledMap::PropertyType::String) {
            Log::Error(where + "property '" + name + "' is " + TiledMap::ToString(p->type) +
                       ", not string; ignored");
            return std::nullopt;
        }
        return p->text;
    };
    std::optional<Kind> layerKind;
    bool layerNone = false;
    if (std::optional<std::string> value = layerString("collision")) {
        layerKind = ParseKind(*value, layerNone);
        if (!layerKind && !layerNone)
            Log::Error(where + "unknown collision kind '" + *value + "'; the tiles' own kinds are used");
    }
    if (layerNone) return {};
    // Kept optional so that a tag set on the layer to an empty string still replaces the tiles'
    // tags.
    const std::optional<std::string> layerTag = layerString("tag");
    const std::optional<std::string> layerLayer = layerString("layer");

    std::map<GroupKey, Pieces> groups;
    const std::uint32_t flipBits =
        TiledMap::kFlipHorizontal | TiledMap::kFlipVertical | TiledMap::kFlipDiagonal;
    for (int row = 0; row < layer.height; ++row) {
        for (int column = 0; column < layer.width; ++column) {
            const std::uint32_t gid = layer.GidAt(column, row);
            const TiledMap::TileRef ref = map_.Resolve(gid);
            if (!ref) continue;
            const TileShapes& shapes = ShapesOf(ref, gid & flipBits);
            if (!shapes.hasShapes) continue;
            if (!layerKind && shapes.none) continue;
            const Kind kind = layerKind ? *layerKind : shapes.kind;
            const std::string tag = layerTag ? *layerTag : shapes.tag;
            const std::string physicsLayer = layerLayer ? *layerLayer : shapes.layer;
            // operator[] creates the group, so this must follow the skips above; otherwise a layer
            // without colliders would return empty groups.
            Pieces& pieces = groups[GroupKey{kind, tag, physicsLayer}];

            // Tiles bigger than a cell stand on the cell's bottom-left corner, as Tiled draws them.
            const Point origin{
                static_cast<double>(column) * map_.tileWidth + ref.tileset->tileOffset.x + layer.offset.x,
                static_cast<double>(row + 1) * map_.tileHeight - shapes.drawnSize.y +
                    ref.tileset->tileOffset.y + layer.offset.y};
            // With 16-pixel cells, a 32-pixel-high image in row 2 has origin.y = 3 * 16 - 32 = 16
            // before offsets, so it reaches up through row 1 and ends at y = 48, the bottom of row
            // 2.
            auto at = [&](Point p) { return Point{origin.x + p.x, origin.y + p.y}; };
            for (const Box& b : shapes.boxes)
                pieces.boxes.push_back({origin.x + b.x0, origin.y + b.y0, origin.x + b.x1, origin.y + b.y1});
            for (const auto& polygon : shapes.polygons) {
                std::vector<Point> placed;
                for (const Point& p : polygon) placed.push_back(at(p));
                pieces.polygons.push_back(std::move(placed));
            }
            for (const Circle& c : shapes.circles) pieces.circles.push_back({at(c.centre), c.radius});
            for (const Segment& s : shapes.segments) pieces.segments.push_back({at(s.a), at(s.b)});
        }
    }

    std::vector<Group> out;
    for (auto& [key, pieces] : groups) out.push_back(Finish(key, std::move(pieces)));
    return out;
}

// Merging comes before ToWorld, while touching edges still compare equal in pixels. Polygons and
// circles pass through unmerged.
TileColliderMerger::Group TileColliderMerger::Finish(const GroupKey& key, Pieces pieces) const {
    Group group;
    group.kind = std::get<0>(key);
    group.tag = std::get<1>(key);
    group.layer = std::get<2>(key);
    if (options_.merge) {
        pieces.boxes = MergeBoxes(std::move(pieces.boxes));
        pieces.segments = MergeSegments(std::move(pieces.segments));
    }
    auto polygon = [&](const std::vector<Point>& pixels) {
        Shape s;
        s.type = ShapeType::Polygon;
        for (const Point& p : pixels) s.points.push_back(map_.ToWorld(p));
        // The y flip turns the winding around; the contract is counter-clockwise in the world.
        if (PolygonTools::SignedArea(s.points) < 0) std::reverse(s.points.begin(), s.points.end());
        return s;
    };
    for (const Box& b : pieces.boxes)
        group.shapes.push_back(polygon({{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}}));
    for (const auto& p : pieces.polygons) group.shapes.push_back(polygon(p));
    for (const Circle& c : pieces.circles) {
        Shape s;
        s.type = ShapeType::Circle;
        s.centre = map_.ToWorld(c.centre);
        // Either axis would give the same radius, because MakeShapes leaves out circles whose
        // world width and height differ.
        s.radius = c.radius / map_.PixelsPerUnitX();
        group.shapes.push_back(std::move(s));
    }
    for (const Segment& seg : pieces.segments) {
        Shape s;
        s.type = ShapeType::Edge;
        s.points = {map_.ToWorld(seg.a), map_.ToWorld(seg.b)};
        group.shapes.push_back(std::move(s));
    }
    return group;
}

std::vector<TileColliderMerger::Box> TileColliderMerger::MergeBoxes(std::vector<Box> boxes) {
    // Two boxes with the same extent across a direction and touching or overlapping along it
    // are exactly one box: the union, and so the surface, does not change.
    auto pass = [](std::vector<Box>& list, bool rows) {
        // lo and hi are the ends along the merge direction, across the extent at right angles to
        // it. With rows true, boxes of equal y extent join along x.
        auto lo = [rows](const Box& b) { return rows ? b.x0 : b.y0; };
        auto hi = [rows](const Box& b) { return rows ? b.x1 : b.y1; };
        auto across = [rows](const Box& b) {
            return rows ? std::make_pair(b.y0, b.y1) : std::make_pair(b.x0, b.x1);
        };
        // Sorting puts boxes with the same extent next to each other, ordered by their start, so
        // each one needs comparing with merged.back() alone.
        std::sort(list.begin(), list.end(), [&](const Box& a, const Box& b) {
            return std::make_pair(across(a), lo(a)) < std::make_pair(across(b), lo(b));
        });
        std::vector<Box> merged;
        for (const Box& b : list) {
            // For 16-pixel boxes at x = 0, 16 and 48 in one row, 16 <= 16 joins the first two into
            // 0 to 32, and 48 <= 32 fails, so the third stays apart. The max below keeps a box
            // lying inside the previous one from shortening it.
            if (!merged.empty() && across(merged.back()) == across(b) && lo(b) <= hi(merged.back())) {
                Box& m = merged.back();
                if (rows)
                    m.x1 = std::max(m.x1, b.x1);
                else
                    m.y1 = std::max(m.y1, b.y1);
                continue;
            }
            merged.push_back(b);
        }
        list = std::move(merged);
    };
    // One more than the size, so the loop runs at least once. A column pass can give boxes equal y
    // extents that a further row pass can join, so both repeat until the count stops falling. Four
    // tiles in a square become two rows, then one box.
    size_t before = boxes.size() + 1;
    while (boxes.size() < before) {
        before = boxes.size();
        pass(boxes, true);
        pass(boxes, false);
    }
    return boxes;
}

// Slanted segments go straight to out. The rest are turned so that a is the lower end, because
// join takes a as the start and b as the end.
std::vector<TileColliderMerger::Segment> TileColliderMerger::MergeSegments(std::vector<Segment> segments) {
    std::vector<Segment> out, horizontal, vertical;
    for (Segment s : segments) {
        if (s.a.y == s.b.y) {
            if (s.b.x < s.a.x) std::swap(s.a, s.b);
            horizontal.push_back(s);
        } else if (s.a.x == s.b.x) {
            if (s.b.y < s.a.y) std::swap(s.a, s.b);
            vertical.push_back(s);
        } else {
            out.push_back(s);
        }
    }
    auto join = [&out](std::vector<Segment>& list, bool alongX) {
        auto line = [alongX](const Segment& s) { return alongX ? s.a.y : s.a.x; };
        auto lo = [alongX](const Point& p) { return alongX ? p.x : p.y; };
        std::sort(list.begin(), list.end(), [&](const Segment& a, const Segment& b) {
            return std::make_pair(line(a), lo(a.a)) < std::make_pair(line(b), lo(b.a));
        });
        std::vector<Segment> merged;
        for (const Segment& s : list) {
            // On one line, 0 to 16 and 16 to 32 share an end and become 0 to 32. If 0 to 32 is
            // followed by 8 to 16 it stays as it is, because b moves only when the new end lies
            // further on.
            if (!merged.empty() && line(merged.back()) == line(s) && lo(s.a) <= lo(merged.back().b)) {
                if (lo(s.b) > lo(merged.back().b)) merged.back().b = s.b;
                continue;
            }
            merged.push_back(s);
        }
        out.insert(out.end(), merged.begin(), merged.end());
    };
    join(horizontal, true);
    join(vertical, false);
    return out;
}

}  // namespace ms
