/*
 * Finds faults in polygons and cuts sound ones into convex pieces, deciding by the sign of cross
 * products. The splitter strips repeated and straight vertices and makes the ring turn left,
 * because ear clipping assumes that winding. Rings then hold indices into one point list, so
 * pieces that share a diagonal are matched by comparing integers, and triangles are glued back
 * together while the union stays convex. Nothing is kept between calls, but a polygon should pass
 * Check before SplitConvex gets it.
 */
#include "platform/tiled/PolygonTools.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace ms {
namespace {

using Point = TiledMap::Point;

// Twice the signed area of the triangle o, a, b: > 0 when a -> b turns left around o.
double Cross(const Point& o, const Point& a, const Point& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Once Cross is 0, the sign separates a fold from a straight run: from o = (0, 0), the points (2,
// 0) and (1, 0) give 2, while (2, 0) and (-1, 0) give -2.
double Dot(const Point& o, const Point& a, const Point& b) {
    return (a.x - o.x) * (b.x - o.x) + (a.y - o.y) * (b.y - o.y);
}

// p lies on the segment a-b, given that the three are collinear.
bool WithinBox(const Point& a, const Point& b, const Point& p) {
    return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
           p.y <= std::max(a.y, b.y);
}

int Sign(double v) {
    return (v > 0) - (v < 0);
}

// Closed segments: touching counts.
bool SegmentsMeet(const Point& p1, const Point& p2, const Point& q1, const Point& q2) {
    const int d1 = Sign(Cross(q1, q2, p1));
    const int d2 = Sign(Cross(q1, q2, p2));
    const int d3 = Sign(Cross(p1, p2, q1));
    const int d4 = Sign(Cross(p1, p2, q2));
    // A true crossing: the ends of each segment lie strictly on opposite sides of the other's
    // line. The checks below handle an end exactly on that line, including collinear segments that
    // overlap.
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    if (d1 == 0 && WithinBox(q1, q2, p1)) return true;
    if (d2 == 0 && WithinBox(q1, q2, p2)) return true;
    if (d3 == 0 && WithinBox(p1, p2, q1)) return true;
    if (d4 == 0 && WithinBox(p1, p2, q2)) return true;
    return false;
}

// a, b, c must turn left. Points on the border count as inside, so a vertex touching the new
// diagonal blocks an ear.
bool InTriangle(const Point& a, const Point& b, const Point& c, const Point& p) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// An erase gives the vertices on either side a new neighbour, so the scan starts again. In (0, 0),
// (2, 0), (4, 0), (4, 4), (0, 4) the second vertex has Cross 0 and goes. A ring of 3 or fewer is
// returned as it is.
std::vector<int> DropStraightVertices(const std::vector<Point>& pts, std::vector<int> ring) {
    bool changed = true;
    while (changed && ring.size() > 3) {
        changed = false;
        for (size_t k = 0; k < ring.size(); ++k) {
            const Point& prev = pts[ring[(k + ring.size() - 1) % ring.size()]];
            const Point& next = pts[ring[(k + 1) % ring.size()]];
            if (Cross(prev, pts[ring[k]], next) == 0) {
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
                changed = true;
                break;
            }
        }
    }
    return ring;
}

bool RingIsConvex(const std::vector<Point>& pts, const std::vector<int>& ring) {
    for (size_t k = 0; k < ring.size(); ++k) {
        const Point& prev = pts[ring[(k + ring.size() - 1) % ring.size()]];
        const Point& next = pts[ring[(k + 1) % ring.size()]];
        if (Cross(prev, pts[ring[k]], next) < 0) return false;
    }
    return true;
}

// Expects a simple polygon that turns left. Each round cuts off one corner or drops straight
// vertices, so the ring shrinks towards a last triangle.
std::vector<std::array<int, 3>> EarClip(const std::vector<Point>& pts) {
    std::vector<int> ring(pts.size());
    std::iota(ring.begin(), ring.end(), 0);
    std::vector<std::array<int, 3>> triangles;
    while (ring.size() > 3) {
        const size_t m = ring.size();
        bool clipped = false;
        for (size_t k = 0; k < m && !clipped; ++k) {
            const int i0 = ring[(k + m - 1) % m], i1 = ring[k], i2 = ring[(k + 1) % m];
            if (Cross(pts[i0], pts[i1], pts[i2]) <= 0) continue;
            bool blocked = false;
            for (int j : ring) {
                if (j == i0 || j == i1 || j == i2) continue;
                if (InTriangle(pts[i0], pts[i1], pts[i2], pts[j])) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            triangles.push_back({i0, i1, i2});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
            clipped = true;
        }
        if (clipped) continue;
        // Clipping can leave a straight vertex behind; it spans no area, so drop it.
        const size_t before = ring.size();
        ring = DropStraightVertices(pts, ring);
        if (ring.size() == before) break;  // not reachable for a polygon that passed Check
    }
    if (ring.size() == 3) triangles.push_back({ring[0], ring[1], ring[2]});
    return triangles;
}

}  // namespace

const char* PolygonTools::ToString(Fault fault) {
    switch (fault) {
        case Fault::None:
            return "fine";
        case Fault::TooFewPoints:
            return "fewer than 3 distinct points";
        case Fault::ZeroArea:
            return "no area";
        case Fault::SelfIntersecting:
            return "edges cross or touch each other";
    }
    return "fine";
}

// Shoelace sum over the edges, the closing one included. The square (0, 0), (2, 0), (2, 2), (0, 2)
// adds 0 + 4 + 4 + 0 = 8, halved to 4. An empty list gives 0.
double PolygonTools::SignedArea(const std::vector<Point>& polygon) {
    double twice = 0.0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5;
}

std::vector<Point> PolygonTools::WithoutRepeats(const std::vector<Point>& polygon) {
    std::vector<Point> out;
    // A, B, B, A first becomes A, B, A; the loop after this one then removes the closing A.
    for (const Point& p : polygon)
        if (out.empty() || !(out.back() == p)) out.push_back(p);
    while (out.size() > 1 && out.front() == out.back()) out.pop_back();
    return out;
}

std::vector<Point> PolygonTools::WithoutCollinear(const std::vector<Point>& polygon) {
    const std::vector<Point> pts = WithoutRepeats(polygon);
    std::vector<int> ring(pts.size());
    std::iota(ring.begin(), ring.end(), 0);
    ring = DropStraightVertices(pts, ring);
    std::vector<Point> out;
    for (int i : ring) out.push_back(pts[i]);
    return out;
}

// Area is tested before the edges, so the bow tie (0, 0), (2, 2), (2, 0), (0, 2), whose halves
// cancel out, is reported as ZeroArea and not SelfIntersecting.
PolygonTools::Fault PolygonTools::Check(const std::vector<Point>& polygon) {
    const std::vector<Point> p = WithoutRepeats(polygon);
    const size_t n = p.size();
    if (n < 3) return Fault::TooFewPoints;
    if (SignedArea(p) == 0.0) return Fault::ZeroArea;
    for (size_t i = 0; i < n; ++i) {
        const Point& a1 = p[i];
        const Point& a2 = p[(i + 1) % n];
        for (size_t j = i + 1; j < n; ++j) {
            const Point& b1 = p[j];
            const Point& b2 = p[(j + 1) % n];
            const bool next = j == i + 1;
            // Edge n - 1 ends at vertex 0, which makes it a neighbour of edge 0 too.
            const bool wraps = i == 0 && j == n - 1;
            if (next || wraps) {
                // Neighbours share one vertex; they are at fault only when they fold back
                // onto each other.
                const Point& shared = next ? a2 : a1;
                const Point& u = next ? a1 : a2;
                const Point& v = next ? b2 : b1;
                // Going (0, 0), (4, 0), (1, 0), both edges leave (4, 0) the same way: Cross is 0
                // and Dot is 12, a fold. A straight vertex has a negative Dot and is allowed.
                if (Cross(shared, u, v) == 0 && Dot(shared, u, v) > 0) return Fault::SelfIntersecting;
                continue;
            }
            if (SegmentsMeet(a1, a2, b1, b2)) return Fault::SelfIntersecting;
        }
    }
    return Fault::None;
}

bool PolygonTools::IsConvex(const std::vector<Point>& polygon) {
    const std::vector<Point> p = WithoutCollinear(polygon);
    if (p.size() < 3) return false;
    int sign = 0;
    for (size_t k = 0; k < p.size(); ++k) {
        const int s = Sign(Cross(p[(k + p.size() - 1) % p.size()], p[k], p[(k + 1) % p.size()]));
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    return true;
}

std::vector<std::vector<Point>> PolygonTools::SplitConvex(const std::vector<Point>& polygon,
                                                          int maxVertices) {
    maxVertices = std::max(maxVertices, 3);
    std::vector<Point> pts = WithoutCollinear(polygon);
    if (pts.size() < 3) return {};
    // EarClip takes left-turning corners as ears, so the ring has to turn left before it is cut.
    if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
    if (static_cast<int>(pts.size()) <= maxVertices && IsConvex(pts)) return {pts};

    std::vector<std::vector<int>> pieces;
    for (const auto& t : EarClip(pts)) pieces.push_back({t[0], t[1], t[2]});

    // Remove shared diagonals while the two pieces on either side make one convex piece.
    bool merged = true;
    // Each merge removes a piece, so this ends. The search restarts afterwards because pa, pb and
    // the indices no longer fit the changed list.
    while (merged) {
        merged = false;
        for (size_t a = 0; a < pieces.size() && !merged; ++a) {
            for (size_t b = a + 1; b < pieces.size() && !merged; ++b) {
                const auto& pa = pieces[a];
                const auto& pb = pieces[b];
                for (size_t ia = 0; ia < pa.size() && !merged; ++ia) {
                    const int u = pa[ia], v = pa[(ia + 1) % pa.size()];
                    for (size_t ib = 0; ib < pb.size(); ++ib) {
                        // Both pieces turn left, so a shared edge runs u to v in one and v to u in
                        // the other.
                        if (pb[ib] != v || pb[(ib + 1) % pb.size()] != u) continue;
                        std::vector<int> ring;
                        // Walks pa from v round to u, then adds pb's vertices other than u and v.
                        // For {0, 1, 2} and {0, 2, 3} sharing the edge 2-0, that gives 0, 1, 2 and
                        // then 3.
                        for (size_t k = 1; k <= pa.size(); ++k) ring.push_back(pa[(ia + k) % pa.size()]);
                        for (size_t k = 2; k < pb.size(); ++k) ring.push_back(pb[(ib + k) % pb.size()]);
                        if (!RingIsConvex(pts, ring)) break;
                        // Straight vertices go before counting, so a union can fit the limit once
                        // its seam vertices vanish.
                        ring = DropStraightVertices(pts, ring);
                        if (static_cast<int>(ring.size()) > maxVertices) break;
                        pieces[a] = std::move(ring);
                        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(b));
                        merged = true;
                        break;
                    }
                }
            }
        }
    }

    std::vector<std::vector<Point>> out;
    for (const auto& ring : pieces) {
        std::vector<Point> piece;
        for (int i : ring) piece.push_back(pts[i]);
        out.push_back(std::move(piece));
    }
    return out;
}

}  // namespace ms
