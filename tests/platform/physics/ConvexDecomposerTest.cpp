// Splitting level polygons into pieces Box2D accepts.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/ConvexDecomposer.h"

namespace ms {
namespace {

// SignedArea2 gives twice the area with a sign for the winding, so it is halved and made positive;
// clockwise outlines then compare equal to their counter-clockwise pieces.
float Area(const std::vector<Vec2>& p) {
    return std::fabs(ConvexDecomposer::SignedArea2(p)) * 0.5f;
}

TEST(ConvexDecomposerTest, PiecesAreConvexSmallAndCoverTheOutline) {
    struct Case {
        const char* what;
        std::vector<Vec2> outline;
        size_t maxPieces;
    };
    std::vector<Vec2> circle;
    // The step is a twentieth of a full turn in radians, so the last point stops one step short of
    // the first and none is repeated.
    for (int i = 0; i < 20; ++i) circle.push_back({std::cos(i * 0.314159f), std::sin(i * 0.314159f)});
    // The last number is an upper limit on the pieces, not an exact count. With Box2D's default of
    // 8 vertices per polygon, even the convex disc has to be split.
    const Case cases[] = {
        {"triangle", {{0, 0}, {1, 0}, {0, 1}}, 1},
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
        {"slope tile with a repeated and a collinear point", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}}, 1},
        {"L-shaped ledge", {{0, 0}, {2, 0}, {2, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}}, 2},
        {"U-shaped cup", {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3},
        {"twenty-sided disc", circle, 4},
        {"saw-tooth floor",
         {{0, 0},
          {4, 0},
          {4, 1},
          {3.5f, 0.5f},
          {3, 1},
          {2.5f, 0.5f},
          {2, 1},
          {1.5f, 0.5f},
          {1, 1},
          {0.5f, 0.5f},
          {0, 1}},
         8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<Vec2>> pieces;
        std::string problem;
        ASSERT_TRUE(ConvexDecomposer::Decompose(c.outline, pieces, &problem)) << problem;
        EXPECT_GE(pieces.size(), 1u);
        EXPECT_LE(pieces.size(), c.maxPieces);
        float total = 0;
        for (const auto& piece : pieces) {
            EXPECT_GE(piece.size(), 3u);
            EXPECT_LE(static_cast<int>(piece.size()), ConvexDecomposer::kMaxPieceVertices);
            EXPECT_GT(ConvexDecomposer::SignedArea2(piece), 0) << "counter-clockwise";
            EXPECT_TRUE(ConvexDecomposer::IsConvex(piece));
            total += Area(piece);
        }
        // A gap would lower the sum and an overlap raise it. The L-shaped ledge, for instance,
        // must add up to 2 * 0.5 + 0.5 * 1.5 = 1.75.
        EXPECT_NEAR(total, Area(c.outline), 1e-4f);
    }
}

TEST(ConvexDecomposerTest, UnusableOutlinesAreRefusedWithAReason) {
    const std::vector<Vec2> bad[] = {
        {{0, 0}, {1, 1}},                  // two points
        {{0, 0}, {1, 1}, {2, 2}, {3, 3}},  // a line
        {{0, 0}, {1, 0}, {1, 0}, {1, 0}},  // one repeated point
        {{0, 0}, {1, 1}, {1, 0}, {0, 1}},  // a bow tie crosses itself
    };
    for (const auto& outline : bad) {
        // Starts with a leftover piece, so the check below shows that a refusal also clears the
        // output.
        std::vector<std::vector<Vec2>> pieces{{{9, 9}}};
        std::string problem;
        EXPECT_FALSE(ConvexDecomposer::Decompose(outline, pieces, &problem));
        EXPECT_TRUE(pieces.empty());
        EXPECT_FALSE(problem.empty());
    }
}

}  // namespace
}  // namespace ms
