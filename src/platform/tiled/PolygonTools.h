#pragma once
// Checks and splitting for the polygons of level data. The sums are exact for the integer
// and half-pixel coordinates maps are made of, so "collinear" and "zero area" here mean
// exactly that, not "nearly": tolerances would move a surface the author drew.
#include <vector>

#include "platform/tiled/TiledMap.h"

namespace ms {

class PolygonTools {
  public:
    using Point = TiledMap::Point;

    enum class Fault { None, TooFewPoints, ZeroArea, SelfIntersecting };
    static const char* ToString(Fault fault);

    // Positive when the vertices turn left (counter-clockwise with y up, clockwise on a
    // y-down screen).
    static double SignedArea(const std::vector<Point>& polygon);

    // Repeated consecutive vertices (the closing one included) removed.
    static std::vector<Point> WithoutRepeats(const std::vector<Point>& polygon);

    // Repeated and collinear (180 degree) vertices removed; the outline stays the same.
    static std::vector<Point> WithoutCollinear(const std::vector<Point>& polygon);

    // Fewer than 3 distinct vertices, no area, or edges that cross, touch or overlap other
    // than neighbours meeting at their shared vertex.
    static Fault Check(const std::vector<Point>& polygon);

    static bool IsConvex(const std::vector<Point>& polygon);

    // A polygon that passed Check, as convex pieces of at most `maxVertices` (>= 3) vertices
    // that turn left and together cover exactly the polygon. A convex polygon that fits is
    // returned as it is (minus collinear vertices); others are ear-clipped and the triangles
    // merged back greedily while the union stays convex.
    static std::vector<std::vector<Point>> SplitConvex(const std::vector<Point>& polygon, int maxVertices);
};

}  // namespace ms
