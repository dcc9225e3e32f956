/*
 * Runs tables of polygons through the validity check and the convex splitter. The splitter gets
 * only polygons that the check has passed, and its pieces are judged by their properties rather
 * than by exact coordinates, so another way of cutting still passes if it keeps the counts, the
 * limits and the area.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/tiled/PolygonTools.h"

namespace ms {
namespace {

using Point = TiledMap::Point;
using Fault = PolygonTools::Fault;

TEST(PolygonTools, CheckFindsEachKindOfBrokenPolygon) {
    struct Case {
        std::string what;
        std::vector<Point> polygon;
        Fault fault;
    };
    // Winding is no fault, and neither is a repeated closing vertex. The bow tie is lopsided on
    // purpose: its edges cross at (1.6, 1.6), yet its signed area is -2, so it cannot pass for
    // ZeroArea as a symmetric one could.
    const std::vector<Case> cases = {
        {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, Fault::None},
        {"square, closing vertex repeated", {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}, Fault::None},
        {"clockwise concave", {{0, 0}, {0, 4}, {4, 4}, {4, 0}, {2, 2}}, Fault::None},
        {"two points", {{0, 0}, {4, 4}}, Fault::TooFewPoints},
        {"three points, two the same", {{0, 0}, {4, 4}, {4, 4}}, Fault::TooFewPoints},
        {"all on a line", {{0, 0}, {1, 1}, {2, 2}}, Fault::ZeroArea},
        {"bow tie", {{0, 0}, {4, 4}, {4, 1}, {0, 2}}, Fault::SelfIntersecting},
        {"vertex touching an edge", {{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}}, Fault::SelfIntersecting},
        {"spike folding back on itself", {{0, 0}, {4, 0}, {6, 0}, {5, 0}, {4, 4}}, Fault::SelfIntersecting},
    };
    for (const Case& c : cases) EXPECT_EQ(PolygonTools::Check(c.polygon), c.fault) << c.what;
}

TEST(PolygonTools, SplitConvexCoversThePolygonWithSmallConvexPieces) {
    std::vector<Point> circle12;
    for (int i = 0; i < 12; ++i) {
        // Steps of 30 degrees on a radius of 8, counter-clockwise because the angle grows.
        const double a = i * 3.14159265358979323846 / 6.0;
        circle12.push_back({std::cos(a) * 8, std::sin(a) * 8});
    }
    struct Case {
        std::string what;
        std::vector<Point> polygon;
        int maxVertices;
        size_t pieces;  // 0: not checked, only "more than one"
    };
    // A cut along a diagonal adds two vertices in total. The 12-gon therefore fits in two pieces
    // (8 + 6 = 12 + 2), and cutting it into triangles gives 12 - 2 = 10.
    const std::vector<Case> cases = {
        {"convex quad stays whole", {{0, 0}, {4, 0}, {4, 2}, {0, 3}}, 8, 1},
        {"collinear vertex dropped", {{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}}, 8, 1},
        {"L shape", {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}}, 8, 2},
        {"12-gon, 8 vertices at most", circle12, 8, 2},
        {"12-gon, triangles only", circle12, 3, 10},
        {"comb", {{0, 0}, {8, 0}, {8, 4}, {7, 4}, {6, 1}, {5, 4}, {3, 4}, {2, 1}, {1, 4}, {0, 4}}, 8, 0},
        {"clockwise concave", {{0, 0}, {0, 4}, {4, 4}, {4, 0}, {2, 2}}, 8, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(PolygonTools::Check(c.polygon), Fault::None);
        const auto pieces = PolygonTools::SplitConvex(c.polygon, c.maxVertices);
        if (c.pieces) {
            EXPECT_EQ(pieces.size(), c.pieces);
        } else {
            EXPECT_GT(pieces.size(), 1u);
        }
        // Pieces have positive area, so none can cancel another in the sum; a gap or an overlap
        // shifts the total.
        double area = 0;
        for (const auto& p : pieces) {
            EXPECT_GE(p.size(), 3u);
            EXPECT_LE(p.size(), static_cast<size_t>(c.maxVertices));
            EXPECT_TRUE(PolygonTools::IsConvex(p));
            EXPECT_GT(PolygonTools::SignedArea(p), 0.0);
            EXPECT_EQ(PolygonTools::Check(p), Fault::None);
            area += PolygonTools::SignedArea(p);
        }
        // The pieces are counter-clockwise even when the input is not: the clockwise case has
        // signed area -12 and its pieces add up to 12, hence the abs.
        EXPECT_NEAR(area, std::abs(PolygonTools::SignedArea(c.polygon)), 1e-9);
    }
}

}  // namespace
}  // namespace ms
