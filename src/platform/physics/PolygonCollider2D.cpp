/*
 * Turns an outline in local units into world-space bounds and convex pieces for fixtures,
 * splitting it on demand and caching the result against a copy of the points.
 */
#include "platform/physics/PolygonCollider2D.h"

#include "platform/log/Log.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/physics/ConvexDecomposer.h"
#include "platform/scene/Reflect.h"

namespace ms {

MS_REGISTER_COMPONENT(PolygonCollider2D)

void PolygonCollider2D::Reflect(TypeBuilder<PolygonCollider2D>& t) {
    t.Field("points", &PolygonCollider2D::points);
}

const std::vector<std::vector<Vec2>>& PolygonCollider2D::convexPieces() const {
    // Comparing whole outlines catches edits made straight to the public points. A failed split is
    // cached too, so a bad outline logs once per change, not on each call.
    if (piecesValid_ && piecesFor_ == points) return pieces_;
    piecesFor_ = points;
    piecesValid_ = true;
    pieces_.clear();
    // No points yet is a collider still being set up by code, not an error.
    if (points.empty()) return pieces_;
    std::string problem;
    if (!ConvexDecomposer::Decompose(points, pieces_, &problem))
        Log::Error("PolygonCollider2D on '" + name() + "': " + problem + "; it has no shape");
    return pieces_;
}

Bounds2D PolygonCollider2D::bounds() const {
    if (points.empty()) return Bounds2D::At(WorldPoint({0, 0}));
    Bounds2D b = Bounds2D::At(WorldPoint(points[0]));
    for (size_t i = 1; i < points.size(); ++i) b.Encapsulate(WorldPoint(points[i]));
    return b;
}

void PolygonCollider2D::AppendWorldShapes(ColliderShapes& out) const {
    // Pieces lie end to end in polygonPoints: sizes 4 and 3 mean seven points, the second piece
    // starting at the fifth.
    for (const std::vector<Vec2>& piece : convexPieces()) {
        for (Vec2 p : piece) out.polygonPoints.push_back(WorldPoint(p));
        out.pieceSizes.push_back(static_cast<int>(piece.size()));
    }
}

}  // namespace ms
