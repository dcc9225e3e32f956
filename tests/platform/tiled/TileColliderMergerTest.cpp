/*
 * Builds collision shapes from tile layers and compares them with hand-computed outlines, areas
 * and counts. Maps are loaded from the test data or edited in memory, a merger turns a layer into
 * groups of shapes, and small helpers look up a group or an outline in the result. For the random
 * layers there is no outline to compare with, so a separate ray caster checks that merged shapes
 * and single tiles give the same hits. World y points up from the bottom of the map, while tile
 * rows and tile outlines count down from the top.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/tiled/PolygonTools.h"
#include "platform/tiled/TileColliderMerger.h"
#include "platform/tiled/TiledMap.h"

namespace ms {
namespace {

namespace fs = std::filesystem;
using Point = TiledMap::Point;
using Merger = TileColliderMerger;
using Kind = Merger::Kind;

const fs::path kLevels = fs::path(MOONSTEP_TEST_DATA) / "levels";

// Gids of the example tileset (firstgid 1).
constexpr std::uint32_t kGround = 1, kSlope45 = 2, kSlopeLow = 3, kSlopeHigh = 4, kBoard = 5, kStick = 6,
                        kSpikes = 8, kEdge = 9, kBoulder = 10, kGrass = 11;

// Loads with the log quiet. A failed load is recorded with EXPECT because ASSERT returns without a
// value and cannot be used in a function that returns a map.
TiledMap LoadExample() {
    Log::SetQuiet(true);
    std::optional<TiledMap> map = TiledMap::Load(kLevels / "example.tmj");
    Log::SetQuiet(false);
    EXPECT_TRUE(map);
    return map ? std::move(*map) : TiledMap{};
}

// Returns a reference into the map, so the map must outlive it and edits through it change the map
// itself. An unknown name is recorded as a failure and the first layer stands in, which needs a
// map with at least one layer.
TiledMap::Layer& LayerNamed(TiledMap& map, std::string_view name) {
    for (auto& l : map.layers)
        if (l.name == name) return l;
    ADD_FAILURE() << "no layer " << name;
    return map.layers.front();
}

// ---- A small ray caster, independent of the physics engine -------------------------------

struct Hit {
    // Position along the ray vector, 0 at its start and 1 at its end. Hits on different shapes can
    // be compared by it as long as they come from the same ray.
    double fraction;
    Point point, normal;
};

// Positive when b points counter-clockwise from a, zero when the two are parallel.
double Cross(Point a, Point b) {
    return a.x * b.y - a.y * b.x;
}

// Ray o + t d, t in [0, 1], against the segment a-b. The normal faces the ray.
std::optional<Hit> RaySegment(Point o, Point d, Point a, Point b) {
    const Point e{b.x - a.x, b.y - a.y};
    const double denom = Cross(d, e);
    if (denom == 0.0) return std::nullopt;  // parallel: a grazing ray touches nothing
    const Point ao{a.x - o.x, a.y - o.y};
    // Solves o + t d = a + s e: crossing both sides with e leaves t, crossing them with d leaves
    // s. For o (0, 2), d (0, -4) and the segment from (-1, 0) to (1, 0), denom is 8 and both
    // numerators are 4, so t = s = 0.5 and the hit is at (0, 0).
    const double t = Cross(ao, e) / denom;
    const double s = Cross(ao, d) / denom;
    // Both ends count as part of the segment, so a ray aimed at a shared corner does not slip
    // between two edges.
    if (t < 0.0 || t > 1.0 || s < 0.0 || s > 1.0) return std::nullopt;
    const double len = std::hypot(e.x, e.y);
    // A segment of zero length already left through denom == 0, so len is not zero here. This
    // perpendicular points out of a counter-clockwise polygon; the next line turns it round when
    // it runs along with the ray.
    Point n{e.y / len, -e.x / len};
    if (n.x * d.x + n.y * d.y > 0) n = {-n.x, -n.y};
    return Hit{t, {o.x + t * d.x, o.y + t * d.y}, n};
}

std::optional<Hit> RayShape(Point o, Point d, const Merger::Shape& s) {
    std::optional<Hit> best;
    // Keeps the nearest hit. On a tie the earlier one stays, because the comparison is strict.
    auto keep = [&](std::optional<Hit> h) {
        if (h && (!best || h->fraction < best->fraction)) best = h;
    };
    switch (s.type) {
        case Merger::ShapeType::Polygon:
            for (size_t i = 0; i < s.points.size(); ++i)
                keep(RaySegment(o, d, s.points[i], s.points[(i + 1) % s.points.size()]));
            break;
        case Merger::ShapeType::Edge:
            keep(RaySegment(o, d, s.points[0], s.points[1]));
            break;
        case Merger::ShapeType::Circle: {
            // Puts the ray into the circle's equation, giving a t² + 2 b t + c = 0; b is half the
            // usual coefficient, so the discriminant needs no factor 4. For radius 1 at the
            // origin, o (-3, 0) and d (4, 0): a = 16, b = -12, c = 8, disc = 16 and t = (12 - 4) /
            // 16 = 0.5, a hit at (-1, 0).
            const Point m{o.x - s.centre.x, o.y - s.centre.y};
            const double a = d.x * d.x + d.y * d.y;
            const double b = m.x * d.x + m.y * d.y;
            const double c = m.x * m.x + m.y * m.y - s.radius * s.radius;
            const double disc = b * b - a * c;
            if (disc < 0) break;
            // Only the nearer root is used. A ray that starts inside the circle has it behind the
            // start and misses, whereas inside a polygon it would hit the far side; the ray test
            // skips such starts.
            const double t = (-b - std::sqrt(disc)) / a;
            if (t < 0 || t > 1) break;
            const Point p{o.x + t * d.x, o.y + t * d.y};
            keep(Hit{t, p, {(p.x - s.centre.x) / s.radius, (p.y - s.centre.y) / s.radius}});
            break;
        }
    }
    return best;
}

// The nearest hit over a whole group, or nothing when the list is empty or no shape is touched.
std::optional<Hit> RayCast(Point o, Point d, const std::vector<Merger::Shape>& shapes) {
    std::optional<Hit> best;
    for (const auto& s : shapes) {
        std::optional<Hit> h = RayShape(o, d, s);
        if (h && (!best || h->fraction < best->fraction)) best = h;
    }
    return best;
}

// A point on the border counts as inside. The polygon branch asks whether the point lies left of
// each edge, which is right only for convex, counter-clockwise rings. An edge has no interior.
bool Inside(Point p, const Merger::Shape& s) {
    if (s.type == Merger::ShapeType::Circle)
        return std::hypot(p.x - s.centre.x, p.y - s.centre.y) <= s.radius;
    if (s.type == Merger::ShapeType::Edge) return false;
    for (size_t i = 0; i < s.points.size(); ++i) {
        const Point& a = s.points[i];
        const Point& b = s.points[(i + 1) % s.points.size()];
        if (Cross({b.x - a.x, b.y - a.y}, {p.x - a.x, p.y - a.y}) < 0) return false;
    }
    return true;
}

size_t ShapeCount(const std::vector<Merger::Group>& groups) {
    size_t n = 0;
    for (const auto& g : groups) n += g.shapes.size();
    return n;
}

// ---- Tests ---------------------------------------------------------------------------------

bool SameRing(std::vector<Point> a, const std::vector<Point>& b) {
    // Two rings are the same if one is the other begun at a different vertex: A B C matches B C A
    // after one rotation. The direction must agree and coordinates are compared exactly. The first
    // ring is taken by value because it is rotated in place.
    if (a.size() != b.size()) return false;
    for (size_t r = 0; r < a.size(); ++r) {
        if (a == b) return true;
        std::rotate(a.begin(), a.begin() + 1, a.end());
    }
    return false;
}

// The first group of that kind, or null. The pointer leads into the caller's vector and is valid
// only while that vector lives unchanged.
const Merger::Group* FindGroup(const std::vector<Merger::Group>& groups, Kind kind) {
    for (const auto& g : groups)
        if (g.kind == kind) return &g;
    return nullptr;
}

bool HasPolygon(const Merger::Group& g, const std::vector<Point>& ring) {
    for (const auto& s : g.shapes)
        if (s.type == Merger::ShapeType::Polygon && SameRing(s.points, ring)) return true;
    return false;
}

TEST(TileColliderMerger, ExampleLayersBecomeGroupsByKindTagAndLayer) {
    TiledMap map = LoadExample();
    // Created after the load, so the final count covers only what Build reports.
    LogCapture log;
    Merger merger(map);
    struct Expected {
        Kind kind;
        std::string tag, layer;
        // 0 leaves the count unchecked, as for the spikes, whose number of pieces is up to the
        // splitter.
        size_t shapes;
    };
    struct Case {
        std::string layer;
        std::vector<Expected> groups;
    };
    const std::vector<Case> cases = {
        // Ground: the layer's `layer` property holds for every tile. Solid: 3 merged boxes
        // (the two full rows, two raised steps), 5 slope pieces and the boulder; the spikes
        // are concave and split into pieces.
        {"Ground", {{Kind::Solid, "", "Ground", 9}, {Kind::DeadZone, "", "Ground", 0}}},
        {"Walls", {{Kind::StickWall, "StickWall", "", 1}, {Kind::NoSliding, "NoSliding", "", 1}}},
        {"Platforms", {{Kind::OneWay, "Through", "", 2}}},
        {"Grass", {}},  // `collision: none` on the layer, though one of its tiles is solid ground
        {"Objects", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        const std::vector<Merger::Group> groups = merger.Build(LayerNamed(map, c.layer));
        // The loop below indexes both lists by the same i, so unequal sizes must stop the test
        // here. The order of the groups is checked too.
        ASSERT_EQ(groups.size(), c.groups.size());
        for (size_t i = 0; i < groups.size(); ++i) {
            EXPECT_EQ(groups[i].kind, c.groups[i].kind);
            EXPECT_EQ(groups[i].tag, c.groups[i].tag);
            EXPECT_EQ(groups[i].layer, c.groups[i].layer);
            if (c.groups[i].shapes) {
                EXPECT_EQ(groups[i].shapes.size(), c.groups[i].shapes);
            }
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(TileColliderMerger, SlopesStayExactAndFlipsMoveTheShapes) {
    TiledMap map = LoadExample();
    Merger merger(map);
    const auto ground = merger.Build(LayerNamed(map, "Ground"));
    const Merger::Group* solid = FindGroup(ground, Kind::Solid);
    ASSERT_NE(solid, nullptr);
    struct Case {
        std::string what;
        std::vector<Point> ring;  // counter-clockwise, world units
    };
    // A flip on the diagonal swaps x and y in the tile's own downward coordinates. The low slope
    // has corners (0, 1), (1, 1) and (1, 0.5) there; swapped they are (1, 0), (1, 1) and (0.5, 1),
    // which in the cell at (14, 4) with y up gives the ring listed. A single mirroring also
    // reverses the winding, so these cases show that Build restores it.
    const Case cases[] = {
        {"45 degree slope at column 7", {{7, 2}, {8, 2}, {8, 3}}},
        {"45 degree slope mirrored at column 1", {{1, 2}, {2, 2}, {1, 3}}},
        {"1:2 slope, low half", {{10, 3}, {11, 3}, {11, 3.5}}},
        {"1:2 slope, high half", {{11, 3}, {12, 3}, {12, 4}, {11, 3.5}}},
        {"1:2 low half flipped on the diagonal", {{14.5, 4}, {15, 4}, {15, 5}}},
        {"full rows merged", {{0, 0}, {16, 0}, {16, 2}, {0, 2}}},
    };
    for (const Case& c : cases) EXPECT_TRUE(HasPolygon(*solid, c.ring)) << c.what;

    size_t circles = 0;
    for (const auto& s : solid->shapes) {
        if (s.type != Merger::ShapeType::Circle) continue;
        ++circles;
        // Exact comparison works because halves have an exact binary form. The centre is the
        // middle of the cell whose lower left corner is (3, 2).
        EXPECT_EQ(s.centre, (Point{3.5, 2.5}));
        EXPECT_EQ(s.radius, 0.5);
    }
    EXPECT_EQ(circles, 1u);

    // Two spike tiles, one flipped to hang from the ceiling: convex pieces, at most 8 vertices,
    // counter-clockwise, covering exactly the drawn outline.
    const Merger::Group* spikes = FindGroup(ground, Kind::DeadZone);
    ASSERT_NE(spikes, nullptr);
    // The outline is in pixels, 64 to a unit, so its area is divided by 64 squared: 1408 / 4096 =
    // 0.34375 for one tile and 0.6875 for the two. The abs makes the direction in which it was
    // drawn irrelevant.
    const double outline =
        2 * std::abs(PolygonTools::SignedArea({{0, 64}, {16, 24}, {32, 56}, {48, 24}, {64, 64}})) /
        (64.0 * 64.0);
    double area = 0;
    // Starts below the map, so the first vertex replaces it.
    double highest = -1;
    for (const auto& s : spikes->shapes) {
        ASSERT_EQ(s.type, Merger::ShapeType::Polygon);
        EXPECT_LE(s.points.size(), 8u);
        EXPECT_TRUE(PolygonTools::IsConvex(s.points));
        EXPECT_GT(PolygonTools::SignedArea(s.points), 0.0);
        area += PolygonTools::SignedArea(s.points);
        for (const auto& p : s.points) highest = std::max(highest, p.y);
    }
    EXPECT_DOUBLE_EQ(area, outline);
    EXPECT_EQ(highest, 8.0);  // the ceiling spikes touch the top of the map

    // One-way boards merged into one thin box, edges joined into one.
    const auto platforms = merger.Build(LayerNamed(map, "Platforms"));
    ASSERT_EQ(platforms.size(), 1u);
    EXPECT_TRUE(HasPolygon(platforms[0], {{5, 5.875}, {8, 5.875}, {8, 6}, {5, 6}}));
    // The points are compared in order, so the joined edge must also run from left to right.
    bool edge = false;
    for (const auto& s : platforms[0].shapes)
        if (s.type == Merger::ShapeType::Edge) edge = s.points == std::vector<Point>{{11, 5}, {13, 5}};
    EXPECT_TRUE(edge);
}

// An image-collection tile taller than its cell stands on the cell's bottom edge, and
// pixelsPerUnit 16 with 32 px cells makes a cell 2 units.
TEST(TileColliderMerger, CollectionTilesStandOnTheirCellInMapUnits) {
    Log::SetQuiet(true);
    std::optional<TiledMap> map = TiledMap::Load(kLevels / "modern.tmj");
    Log::SetQuiet(false);
    ASSERT_TRUE(map);
    Merger merger(*map);
    // At 16 pixels to a unit, 8 px are 0.5 units. The post's cell spans x from 2 to 4, so mirrored
    // it covers 3.5 to 4, and its 4 units of height reach two cells up.
    const auto groups = merger.Build(map->layers[1]);
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].shapes.size(), 2u);
    EXPECT_TRUE(HasPolygon(groups[0], {{0, 0}, {2, 0}, {2, 1}, {0, 1}}));  // the crate's lower half
    // The tall post, 8 px wide at the image's left, mirrored to its right edge.
    EXPECT_TRUE(HasPolygon(groups[0], {{3.5, 0}, {4, 0}, {4, 4}, {3.5, 4}}));
}

TEST(TileColliderMerger, LayerPropertiesOverrideTheTiles) {
    struct Case {
        std::string collision, tag, layer;
        size_t groups;
        // Compared with the first group only, and not read when no group is expected.
        Kind kind;
    };
    // A kind on the layer replaces the kinds of its tiles, so solid ground and deadly spikes end
    // up in one group. A tag alone is shared by the tiles but leaves their kinds apart, which
    // gives two groups.
    const Case cases[] = {
        {"oneway", "Through", "Ground", 1, Kind::OneWay},
        {"", "Rock", "", 2, Kind::Solid},  // kinds from the tiles (solid ground, deadly spikes)
        {"none", "", "", 0, Kind::Solid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collision + "/" + c.tag);
        // Loaded anew for each case, because the properties are edited inside the map.
        TiledMap map = LoadExample();
        TiledMap::Layer& ground = LayerNamed(map, "Ground");
        ground.properties.items.clear();
        auto add = [&](const char* name, const std::string& value) {
            // An empty value adds no property at all, which leaves the matter to the tiles.
            if (value.empty()) return;
            TiledMap::Property p;
            p.name = name;
            p.text = value;
            ground.properties.items.push_back(p);
        };
        add("collision", c.collision);
        add("tag", c.tag);
        add("layer", c.layer);
        Merger merger(map);
        const auto groups = merger.Build(ground);
        ASSERT_EQ(groups.size(), c.groups);
        for (const auto& g : groups) {
            EXPECT_EQ(g.tag, c.tag);
            EXPECT_EQ(g.layer, c.layer);
        }
        if (!groups.empty()) {
            EXPECT_EQ(groups[0].kind, c.kind);
        }
    }
}

// Rays from outside hit the merged shapes where they hit the tiles one by one.
TEST(TileColliderMerger, MergedShapesAnswerRaysLikeTheSingleTiles) {
    TiledMap map = LoadExample();
    // A copy, so refilling its cells leaves the map alone. Its properties are cleared so that the
    // tiles decide the kinds and several groups arise.
    TiledMap::Layer layer = LayerNamed(map, "Ground");
    layer.properties.items.clear();
    const std::uint32_t tiles[] = {kGround, kGround, kGround, kGround, kSlope45, kSlopeLow, kSlopeHigh,
                                   kBoard,  kStick,  kSpikes, kEdge,   kBoulder, kGrass};
    const std::uint32_t flips[] = {
        0, TiledMap::kFlipHorizontal, TiledMap::kFlipVertical, TiledMap::kFlipDiagonal,
        TiledMap::kFlipHorizontal | TiledMap::kFlipVertical | TiledMap::kFlipDiagonal};
    // A fixed seed, so a failing trial can be run again with the same tiles and rays.
    std::mt19937 rng(20240611u);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int compared = 0, hits = 0;
    for (int trial = 0; trial < 12; ++trial) {
        // Denser and denser fills: from scattered tiles to nearly solid ground.
        const double fill = 0.2 + 0.06 * trial;
        for (auto& gid : layer.gids) {
            gid = 0;
            if (unit(rng) > fill) continue;
            // Mostly ground, because merging needs equal neighbours: with 4 of the 13 table
            // entries also ground, about 0.6 + 0.4 * 4 / 13 = 72% of the filled cells get it.
            gid = unit(rng) < 0.6 ? kGround : tiles[rng() % std::size(tiles)];
            // The flips are flag bits kept in the gid beside the tile number. Empty cells were
            // skipped above and stay 0.
            gid |= flips[rng() % std::size(flips)];
        }
        Merger merged(map);
        Merger single(map, Merger::Options{false, 8});
        const auto a = merged.Build(layer);
        const auto b = single.Build(layer);
        // The groups are compared pair by pair below, so both builds must give the same number in
        // the same order.
        ASSERT_EQ(a.size(), b.size());
        EXPECT_LE(ShapeCount(a), ShapeCount(b));
        for (size_t g = 0; g < a.size(); ++g) {
            ASSERT_EQ(a[g].kind, b[g].kind);
            ASSERT_EQ(a[g].tag, b[g].tag);
            std::vector<std::pair<Point, Point>> rays;
            for (int i = 0; i < 300; ++i) {
                // Starts lie in the 16 by 8 map or up to one unit around it, so rays come from
                // outside as well as from gaps between tiles.
                const Point o{-1.0 + 18.0 * unit(rng), -1.0 + 10.0 * unit(rng)};
                const double angle = 2.0 * 3.14159265358979323846 * unit(rng);
                const double length = 2.0 + 20.0 * unit(rng);
                rays.push_back({o, {length * std::cos(angle), length * std::sin(angle)}});
            }
            // Straight down and across through cell middles and quarter points, where the
            // tiles of a merged box meet and where slopes start.
            for (double x = 0.25; x < 16; x += 0.5) rays.push_back({{x, 9.0}, {0.0, -10.0}});
            for (double y = 0.25; y < 8; y += 0.5) {
                rays.push_back({{-1.0, y}, {18.0, 0.0}});
                rays.push_back({{17.0, y}, {-18.0, 0.0}});
            }
            for (const auto& ray : rays) {
                const Point o = ray.first, d = ray.second;
                // A ray that starts inside is left out: between single tiles it would hit the
                // inner border of the next tile, which a merged box no longer has.
                const bool outside = std::none_of(b[g].shapes.begin(), b[g].shapes.end(),
                                                  [&](const Merger::Shape& s) { return Inside(o, s); });
                if (!outside) continue;
                const std::optional<Hit> ha = RayCast(o, d, a[g].shapes);
                const std::optional<Hit> hb = RayCast(o, d, b[g].shapes);
                ++compared;
                // Stops at the first disagreement, since the lines below dereference both hits.
                ASSERT_EQ(ha.has_value(), hb.has_value())
                    << "trial " << trial << " ray from " << o.x << "," << o.y;
                if (!ha) continue;
                ++hits;
                // Not compared for equality, because a merged edge is longer than a tile's edge
                // and rounds differently in the division.
                EXPECT_NEAR(ha->fraction, hb->fraction, 1e-12);
                EXPECT_NEAR(ha->point.x, hb->point.x, 1e-9);
                EXPECT_NEAR(ha->point.y, hb->point.y, 1e-9);
                EXPECT_NEAR(ha->normal.x, hb->normal.x, 1e-9)
                    << "trial " << trial << " from " << o.x << "," << o.y;
                EXPECT_NEAR(ha->normal.y, hb->normal.y, 1e-9);
            }
        }
    }
    // The table must really have exercised hits, not only misses.
    EXPECT_GT(compared, 10000);
    EXPECT_GT(hits, 2000);
}

TEST(TileColliderMerger, SolidBlocksBecomeFarFewerShapesThanTiles) {
    TiledMap map = LoadExample();
    // The map and the copied layer are enlarged together so that both describe 40 columns by 20
    // rows.
    map.width = 40;
    map.height = 20;
    TiledMap::Layer layer = LayerNamed(map, "Walls");
    layer.width = 40;
    layer.height = 20;
    struct Case {
        std::string what;
        std::function<bool(int, int)> filled;  // column, row
        size_t atMost;
    };
    // The limits are plain box counts. The window needs one box on each of its four sides. The
    // staircase has 2r + 1 cells in row r, 400 in total, and one box per row makes 20.
    const Case cases[] = {
        {"solid block", [](int, int) { return true; }, 1},
        {"block with a window", [](int c, int r) { return !(c >= 10 && c < 20 && r >= 5 && r < 9); }, 4},
        {"staircase", [](int c, int r) { return c <= r * 2; }, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        size_t count = 0;
        // Empties the grid, so nothing is left from the case before.
        layer.gids.assign(40 * 20, 0);
        for (int r = 0; r < 20; ++r)
            for (int col = 0; col < 40; ++col)
                if (c.filled(col, r)) {
                    // Cells are stored row by row: column 3 of row 2 is at 2 * 40 + 3 = 83.
                    layer.gids[static_cast<size_t>(r * 40 + col)] = kGround;
                    ++count;
                }
        Merger merger(map);
        const auto groups = merger.Build(layer);
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_LE(groups[0].shapes.size(), c.atMost);
        // At least ten tiles per shape; the staircase is the tightest, with 400 cells against at
        // most 20 shapes.
        EXPECT_GE(count, 10 * groups[0].shapes.size());
        double area = 0;
        for (const auto& s : groups[0].shapes) area += PolygonTools::SignedArea(s.points);
        // A cell is one square unit, so the area must equal the number of filled cells. A lost
        // cell or one covered twice would change it.
        EXPECT_DOUBLE_EQ(area, static_cast<double>(count));
    }
}

TEST(TileColliderMerger, BrokenTileShapesSayOneLinePerTileAndTheRestCollides) {
    Log::SetQuiet(true);
    std::optional<TiledMap> map = TiledMap::Load(kLevels / "broken" / "broken_shapes.tmj");
    Log::SetQuiet(false);
    ASSERT_TRUE(map);
    struct Case {
        std::string layer;
        int tile;
        std::string said;
    };
    const Case cases[] = {
        {"two_points", 1, "fewer than 3 distinct points"},
        {"zero_area", 2, "no area"},
        {"crossing_edges", 3, "edges cross"},
        {"oval", 4, "not a circle"},
        {"unknown_kind", 5, "unknown collision kind 'sticky'"},
    };
    // Normalised and with forward slashes, because it is searched for as text in the log line.
    const std::string tsj = (kLevels / "broken" / "broken_shapes.tsj").lexically_normal().generic_string();
    // Both builds of a layer go through this one merger, so the second build tests that a tile is
    // reported only once.
    Merger merger(*map);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        // A new capture for each case, so lines from the layer before are not counted.
        LogCapture log;
        Log::SetQuiet(true);
        std::vector<Merger::Group> groups;
        for (auto& l : map->layers)
            if (l.name == c.layer) groups = merger.Build(l);
        // Checked before the first line is read, as index 0 needs at least one entry.
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string& line = log.Lines()[0].text;
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(line.find(tsj), std::string::npos) << line;
        EXPECT_NE(line.find("tileset 'broken' tile " + std::to_string(c.tile)), std::string::npos) << line;
        EXPECT_NE(line.find(c.said), std::string::npos) << line;
        // The good blocks around it: column 0 (two cells, one box) and the cell at 2,1.
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(groups[0].shapes.size(), 2u);
        // Said once per tile, however often it is used.
        for (auto& l : map->layers)
            if (l.name == c.layer) merger.Build(l);
        Log::SetQuiet(false);
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

}  // namespace
}  // namespace ms
