/*
 * Turns a polygon outline into convex pieces of limited size. `Decompose` cleans the outline,
 * rejects unusable ones, makes it counter-clockwise and keeps it whole if it is already convex and
 * small. Otherwise it clips triangles off and merges neighbours again. Pieces stay lists of
 * indices into the cleaned points until the end, so shared edges are found by comparing integers
 * instead of coordinates.
 */
#include "platform/physics/ConvexDecomposer.h"

#include <algorithm>
#include <cmath>

namespace ms {
namespace {

// Points closer than this (world or local units) are one point; Box2D welds at 0.0025.
constexpr float kWeld = 1e-4f;

// Positive when the path from `o` over `a` to `b` turns left, negative when it turns right.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return Vec2::Cross(a - o, b - o);
}

// Relative tolerance for collinearity, so large and small outlines behave the same.
float CollinearTolerance(Vec2 a, Vec2 b, Vec2 c) {
    // A cross product grows with the square of the edge length, so the tolerance does too: with a
    // longest edge of 10 it is 1e-4.
    const float scale = std::max({(b - a).SqrLength(), (c - b).SqrLength(), 1e-12f});
    return 1e-6f * scale;
}

// Drops repeated points, a closing point equal to the first, and points on a straight line: (0,0),
// (1,0), (2,0), (2,2) loses (1,0).
std::vector<Vec2> Clean(const std::vector<Vec2>& in) {
    std::vector<Vec2> pts;
    for (Vec2 p : in)
        if (pts.empty() || (p - pts.back()).SqrLength() > kWeld * kWeld) pts.push_back(p);
    while (pts.size() > 1 && (pts.front() - pts.back()).SqrLength() <= kWeld * kWeld) pts.pop_back();
    // Erasing moves the next point into slot `i`, which the loop then steps past, and gives the
    // neighbours new corners. Passes repeat until one removes nothing.
    bool removed = true;
    while (removed && pts.size() >= 3) {
        removed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            const Vec2 a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i], c = pts[(i + 1) % pts.size()];
            if (std::fabs(Cross(a, b, c)) <= CollinearTolerance(a, b, c)) {
                pts.erase(pts.begin() + static_cast<long>(i));
                removed = true;
            }
        }
    }
    return pts;
}

bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    // Strict signs: each segment must have its ends on opposite sides of the other, so merely
    // touching is no crossing.
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool SelfCrossing(const std::vector<Vec2>& p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours share a point
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

// Expects a counter-clockwise triangle; points on its border count as inside and so block an ear.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon into index triangles.
bool Triangulate(const std::vector<Vec2>& p, std::vector<std::vector<int>>& tris) {
    // The outline still to be cut. Each ear removes one index and adds one triangle, so six points
    // give four triangles.
    std::vector<int> idx(p.size());
    for (size_t i = 0; i < p.size(); ++i) idx[i] = static_cast<int>(i);
    size_t guard = 0;
    while (idx.size() > 3) {
        bool clipped = false;
        const size_t n = idx.size();
        for (size_t i = 0; i < n; ++i) {
            const int ia = idx[(i + n - 1) % n], ib = idx[i], ic = idx[(i + 1) % n];
            const Vec2 a = p[ia], b = p[ib], c = p[ic];
            if (Cross(a, b, c) <= 0) continue;  // reflex or flat: not an ear
            bool empty = true;
            for (size_t k = 0; k < n && empty; ++k) {
                const int ik = idx[k];
                if (ik == ia || ik == ib || ik == ic) continue;
                // A different index at a corner's position would count as inside and block the
                // ear, so it is skipped.
                if (p[ik] == a || p[ik] == b || p[ik] == c) continue;
                if (InTriangle(p[ik], a, b, c)) empty = false;
            }
            if (!empty) continue;
            tris.push_back({ia, ib, ic});
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            // `n` and the neighbours are stale after the erase, so the search starts afresh.
            break;
        }
        // With no ear found the list would never shrink, and the loop would not end.
        if (!clipped || ++guard > p.size() * 2) return false;
    }
    tris.push_back({idx[0], idx[1], idx[2]});
    return true;
}

bool ConvexIndices(const std::vector<Vec2>& p, const std::vector<int>& poly) {
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = p[poly[i]], b = p[poly[(i + 1) % n]], c = p[poly[(i + 2) % n]];
        // Expects counter-clockwise order. Only a right turn beyond the tolerance fails; flat
        // corners pass.
        if (Cross(a, b, c) < -CollinearTolerance(a, b, c)) return false;
    }
    return true;
}

// Merges `q` into `p` across their shared edge; empty when they share none.
std::vector<int> MergeAcross(const std::vector<int>& p, const std::vector<int>& q) {
    // Both pieces run counter-clockwise, so their common edge appears in opposite directions:
    // `a`,`b` in `p` and `b`,`a` in `q`. {0,1,2} and {0,2,3} share the edge between 2 and 0 and
    // become {0,1,2,3}.
    const size_t np = p.size(), nq = q.size();
    for (size_t i = 0; i < np; ++i) {
        const int a = p[i], b = p[(i + 1) % np];
        for (size_t j = 0; j < nq; ++j) {
            if (q[j] != b || q[(j + 1) % nq] != a) continue;
            // p from b round to a, then q strictly between a and b.
            std::vector<int> merged;
            for (size_t k = 0; k < np; ++k) merged.push_back(p[(i + 1 + k) % np]);
            for (size_t k = 2; k < nq; ++k) merged.push_back(q[(j + k) % nq]);
            return merged;
        }
    }
    return {};
}

}  // namespace

// Sums the cross product over each edge, including the closing one; a counter-clockwise unit
// square gives 2.
float ConvexDecomposer::SignedArea2(const std::vector<Vec2>& polygon) {
    float a = 0;
    for (size_t i = 0; i < polygon.size(); ++i)
        a += Vec2::Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    return a;
}

bool ConvexDecomposer::IsConvex(const std::vector<Vec2>& ccwPolygon) {
    std::vector<int> all(ccwPolygon.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    return ccwPolygon.size() >= 3 && ConvexIndices(ccwPolygon, all);
}

bool ConvexDecomposer::Decompose(const std::vector<Vec2>& outline, std::vector<std::vector<Vec2>>& pieces,
                                 std::string* problem) {
    pieces.clear();
    auto fail = [&](const char* why) {
        if (problem) *problem = why;
        pieces.clear();
        return false;
    };
    std::vector<Vec2> p = Clean(outline);
    if (p.size() < 3) return fail("the outline has fewer than 3 distinct points");
    const float area2 = SignedArea2(p);
    if (std::fabs(area2) < 1e-8f) return fail("the outline has no area");
    // The ear and convexity tests below take a left turn as convex, so clockwise input must be
    // reversed first.
    if (area2 < 0) std::reverse(p.begin(), p.end());
    if (SelfCrossing(p)) return fail("the outline crosses itself");

    std::vector<std::vector<int>> polys;
    std::vector<int> all(p.size());
    for (size_t i = 0; i < p.size(); ++i) all[i] = static_cast<int>(i);
    // A convex outline with more than eight points still goes through the split.
    if (ConvexIndices(p, all) && static_cast<int>(p.size()) <= kMaxPieceVertices) {
        polys.push_back(all);
    } else {
        if (!Triangulate(p, polys)) return fail("the outline could not be split into triangles");
        // Greedy merge: join neighbours while the result stays convex and small enough.
        bool merged = true;
        // One merge per pass, since erasing shifts the later pieces and the grown one may now fit
        // others. A six-point L gives four triangles, which end as two four-point pieces.
        while (merged) {
            merged = false;
            for (size_t i = 0; i < polys.size() && !merged; ++i)
                for (size_t j = i + 1; j < polys.size() && !merged; ++j) {
                    std::vector<int> m = MergeAcross(polys[i], polys[j]);
                    if (m.empty() || static_cast<int>(m.size()) > kMaxPieceVertices || !ConvexIndices(p, m))
                        continue;
                    polys[i] = std::move(m);
                    polys.erase(polys.begin() + static_cast<long>(j));
                    merged = true;
                }
        }
    }
    for (const auto& poly : polys) {
        std::vector<Vec2> piece;
        for (int i : poly) piece.push_back(p[i]);
        pieces.push_back(std::move(piece));
    }
    return true;
}

}  // namespace ms
