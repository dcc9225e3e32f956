/*
 * Records sprites, fills, lines and circles as items and draws them sorted by layer, order and
 * insertion. Quads are kept as extents around a pivot, meshes as ranges of shared vertex and index
 * arrays, both with bounds in the list's own space. Flush sorts positions rather than items, skips
 * what is invisible or off the target, and sends quads as single SDL copies on a software
 * renderer; elsewhere they join the meshes in triangle batches, split where texture or blend mode
 * changes. Items outlive Flush and go only with Clear, so a list can be drawn again with another
 * view.
 */
#include "platform/render/DrawList.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/render/ScaledCopyCache.h"

namespace ms {
namespace {

constexpr float kDegToRad = 0.017453292519943295f;

// Drawn area (pixels) above which a scaled or mirrored piece reaching past the target's
// edge is cut at the edge when no scaled copy of it can be had.
constexpr int64_t kCutArea = int64_t{kCanvasWidth} * kCanvasHeight / 4;

// Clamping comes first because converting an out-of-range float to a byte is undefined. Adding a
// half rounds to nearest: 0.5 becomes 127.5, then 128.
uint8_t ToByte(float v) {
    v = v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
    return static_cast<uint8_t>(v * 255.f + 0.5f);
}

SDL_BlendMode ToSdl(BlendMode mode) {
    switch (mode) {
        case BlendMode::Alpha:
            return SDL_BLENDMODE_BLEND;
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MUL;
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
    }
    return SDL_BLENDMODE_BLEND;
}

// Pixel edges snap to whole pixels so that neighbouring tiles and sprites meet without
// gaps or overlaps, whatever the renderer.
float Snap(float v) {
    // Halves go up on both sides of zero (1.5 gives 2, -1.5 gives -1), so spacing stays even where
    // coordinates turn negative; std::round would go away from zero there.
    return std::floor(v + 0.5f);
}

bool IsUnrotated(float degrees) {
    // The remainder folds whole turns away, so 360 and -720 count as unrotated just as 0 does.
    return std::fabs(std::remainder(degrees, 360.f)) < 1e-4f;
}

// Cuts the copy of `src` onto `dst` down to the part inside a target of `targetW` x
// `targetH`. SDL's scaled copy shows at destination column i the source column
// (inc / 2 + i * inc) >> 16, inc = (source width << 16) / destination width (rows alike);
// the cut source runs from the column the first kept column shows to the one the last
// shows, so the columns at the cut show what they showed before and the ones between are
// stepped over at the same rate to within a fraction of a pixel. A mirrored copy is
// scaled first and mirrored after, so its kept columns are counted from the other side.
// False when nothing is left.
bool ClipToTarget(SDL_Rect& src, SDL_Rect& dst, int flip, int targetW, int targetH) {
    // Cuts one axis. For 100 source columns drawn 200 wide at -50 on a target of 100, columns 50
    // to 149 are kept; inc is 32768, they show source columns 25 to 74, and the result is 50
    // source columns drawn 100 wide at 0.
    auto clipAxis = [](int& s0, int& sn, int& d0, int& dn, bool mirrored, int limit) {
        const int a = std::max(0, -d0), b = std::min(dn, limit - d0);  // kept, relative to d0
        if (b <= a) return false;
        // An axis wholly inside must keep its full source. Going on would trim it: with 100
        // columns shrunk to 10, the first one shown is column 5, not 0.
        if (a == 0 && b == dn) return true;
        const int64_t inc = (static_cast<int64_t>(sn) << 16) / dn;
        auto shown = [&](int64_t i) { return static_cast<int>((inc / 2 + i * inc) >> 16); };
        const int from = mirrored ? dn - b : a, to = mirrored ? dn - a : b;  // in scaling order
        // The clamps keep both ends inside the piece and `last` no lower than `first`, so at least
        // one source column remains and no neighbouring texture pixels are read.
        const int first = std::clamp(shown(from), 0, sn - 1);
        const int last = std::clamp(shown(to - 1), first, sn - 1);
        s0 += first;
        sn = last - first + 1;
        d0 += a;
        dn = b - a;
        return true;
    };
    // The rectangles are changed in place, and x may already be cut when y leaves nothing, so they
    // are not to be used after a false result.
    return clipAxis(src.x, src.w, dst.x, dst.w, (flip & SDL_FLIP_HORIZONTAL) != 0, targetW) &&
           clipAxis(src.y, src.h, dst.y, dst.h, (flip & SDL_FLIP_VERTICAL) != 0, targetH);
}

}  // namespace

DrawList::DrawList(DrawSpace space) : space_(space) {}
DrawList::~DrawList() = default;
DrawList::DrawList(DrawList&&) noexcept = default;
DrawList& DrawList::operator=(DrawList&&) noexcept = default;

// The arrays are emptied together because they refer to each other: items hold offsets into the
// vertices and indices, and `order_` holds positions in `items_`.
void DrawList::Clear() {
    items_.clear();
    vertices_.clear();
    indices_.clear();
    order_.clear();
    sorted_ = true;
}

// Adds an item with its sort key, blend mode and byte colour; the caller fills in the geometry
// before making another item. Reject bad input before calling this, since the item is already in
// the drawing order when it returns.
DrawList::Item& DrawList::NewItem(SortKey key, BlendMode blend, const Color& color) {
    Item& item = items_.emplace_back();
    item.layer = key.layer;
    item.order = key.order;
    item.blend = blend;
    item.r = ToByte(color.r);
    item.g = ToByte(color.g);
    item.b = ToByte(color.b);
    item.a = ToByte(color.a);
    // Without blending SDL would overwrite the target and ignore a partial alpha. The test is on
    // the rounded byte, so an alpha of 0.999 still gives 255 and stays opaque.
    if (blend == BlendMode::Opaque && item.a < 255) item.blend = BlendMode::Alpha;
    order_.push_back(static_cast<uint32_t>(items_.size() - 1));
    sorted_ = false;
    return item;
}

// Only a scale of exactly zero is refused; a negative one is valid and becomes mirroring in
// QuadFor.
bool DrawList::Drawable(const Sprite& sprite, const SpriteDraw& draw) {
    return sprite.IsValid() && draw.scale.x != 0.f && draw.scale.y != 0.f;
}

// Fills the quad part of `item` (pivot, extents, mirroring, source) for a sprite drawn
// with `draw`; the caller has checked Drawable().
void DrawList::QuadFor(const Sprite& sprite, const SpriteDraw& draw, Item& item) {
    // A negative scale and a flip cancel out: scale -2 with flipX gives 2, drawn unmirrored.
    const float sx = draw.scale.x * (draw.flipX ? -1.f : 1.f);
    const float sy = draw.scale.y * (draw.flipY ? -1.f : 1.f);
    const float ppu = sprite.pixelsPerUnit > 0.f ? sprite.pixelsPerUnit : 100.f;
    const float w = sprite.w / ppu;
    const float h = sprite.h / ppu;
    const float l = -sprite.pivot.x * w, r = (1.f - sprite.pivot.x) * w;
    const float b = -sprite.pivot.y * h, t = (1.f - sprite.pivot.y) * h;
    const float ax = std::fabs(sx), ay = std::fabs(sy);
    item.flipH = sx < 0.f;
    item.flipV = sy < 0.f;
    // Mirroring turns the extents around the pivot, yet left stays below right and bottom below
    // top; the flags alone carry the mirrored picture. With pivot.x 0.25 and a width of 4, the
    // extents -1 to 3 become -3 to 1.
    item.left = item.flipH ? -r * ax : l * ax;
    item.right = item.flipH ? -l * ax : r * ax;
    item.bottom = item.flipV ? -t * ay : b * ay;
    item.top = item.flipV ? -b * ay : t * ay;
    item.px = draw.position.x;
    item.py = draw.position.y;
    // Stored as an exact zero so that later code can test `rotation == 0.f` to choose the snapped,
    // axis-aligned way.
    item.rotation = IsUnrotated(draw.rotation) ? 0.f : draw.rotation;
    item.texture = sprite.texture;
    item.srcX = sprite.x;
    item.srcY = sprite.y;
    item.srcW = sprite.w;
    item.srcH = sprite.h;
    item.texW = sprite.textureWidth;
    item.texH = sprite.textureHeight;
}

// Computes the bounds Flush culls with, so they may be too large but must not be too small. It
// needs the pivot, extents and rotation to be set already.
void DrawList::SetQuadBounds(Item& item) const {
    if (item.rotation == 0.f) {
        item.minX = item.px + item.left;
        item.maxX = item.px + item.right;
        if (space_ == DrawSpace::World) {
            item.minY = item.py + item.bottom;
            item.maxY = item.py + item.top;
        } else {
            // Extents count upwards while this space's y runs down, so top gives the smaller y.
            // With py 100, bottom -10 and top 30, the bounds are 70 to 110.
            item.minY = item.py - item.top;
            item.maxY = item.py - item.bottom;
        }
        return;
    }
    // A rotated quad gets the box of a circle around its pivot through the farthest corner, which
    // holds it at any angle. Reaches of 3 across and 4 up give a radius of 5.
    const float rx = std::max(std::fabs(item.left), std::fabs(item.right));
    const float ry = std::max(std::fabs(item.bottom), std::fabs(item.top));
    const float radius = std::sqrt(rx * rx + ry * ry);
    item.minX = item.px - radius;
    item.maxX = item.px + radius;
    item.minY = item.py - radius;
    item.maxY = item.py + radius;
}

void DrawList::DrawSprite(const Sprite& sprite, const SpriteDraw& draw) {
    if (!Drawable(sprite, draw)) return;
    Item& item = NewItem(draw.key, draw.blend, draw.tint);
    item.kind = Kind::Quad;
    QuadFor(sprite, draw, item);
    SetQuadBounds(item);
}

void DrawList::DrawSpriteRect(const Sprite& sprite, const DrawRect& rect, Color tint, SortKey key,
                              BlendMode blend, bool flipX, bool flipY) {
    // Tested before NewItem so that an empty rectangle leaves no item behind. Mirroring comes from
    // the flip arguments here, not from negative sizes.
    if (!sprite.IsValid() || rect.w <= 0.f || rect.h <= 0.f) return;
    Item& item = NewItem(key, blend, tint);
    item.kind = Kind::Quad;
    item.flipH = flipX;
    item.flipV = flipY;
    // The pivot is the rectangle's bottom-left corner, whichever way y runs.
    item.px = rect.x;
    // Where y runs down, `rect.y` is the top edge: y 10 with height 30 puts the pivot at 40, and
    // the bounds come out as 10 to 40 again.
    item.py = space_ == DrawSpace::World ? rect.y : rect.y + rect.h;
    item.left = 0.f;
    item.right = rect.w;
    item.bottom = 0.f;
    item.top = rect.h;
    item.rotation = 0.f;
    item.texture = sprite.texture;
    item.srcX = sprite.x;
    item.srcY = sprite.y;
    item.srcW = sprite.w;
    item.srcH = sprite.h;
    item.texW = sprite.textureWidth;
    item.texH = sprite.textureHeight;
    SetQuadBounds(item);
}

// Closes a mesh item: everything added since `firstVertex` and `firstIndex` becomes its own. Call
// it after the last vertex and index, and before another item adds any.
void DrawList::FinishMesh(Item& item) {
    item.kind = Kind::Mesh;
    item.vertexCount = static_cast<uint32_t>(vertices_.size()) - item.firstVertex;
    item.indexCount = static_cast<uint32_t>(indices_.size()) - item.firstIndex;
    // Without this the next lines would read a vertex the item does not have.
    if (item.vertexCount == 0) {
        item.minX = item.maxX = item.minY = item.maxY = 0.f;
        return;
    }
    // Starting from a real vertex rather than zero keeps the bounds tight for meshes lying away
    // from the origin.
    item.minX = item.maxX = vertices_[item.firstVertex].x;
    item.minY = item.maxY = vertices_[item.firstVertex].y;
    for (uint32_t i = item.firstVertex; i < item.firstVertex + item.vertexCount; ++i) {
        item.minX = std::min(item.minX, vertices_[i].x);
        item.maxX = std::max(item.maxX, vertices_[i].x);
        item.minY = std::min(item.minY, vertices_[i].y);
        item.maxY = std::max(item.maxY, vertices_[i].y);
    }
}

void DrawList::DrawRadialFill(const Sprite& sprite, const SpriteDraw& draw, float fraction) {
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // fractions.
    if (!(fraction > 0.f)) return;
    if (fraction >= 1.f) {
        DrawSprite(sprite, draw);
        return;
    }
    if (!Drawable(sprite, draw)) return;
    // Serves only as a source of extents, mirroring and texture area; the recorded item is a mesh
    // cut from that quad.
    Item quad;
    QuadFor(sprite, draw, quad);
    Item& item = NewItem(draw.key, draw.blend, draw.tint);
    item.texture = sprite.texture;
    item.firstVertex = static_cast<uint32_t>(vertices_.size());
    item.firstIndex = static_cast<uint32_t>(indices_.size());

    // The fan is built on the unit square of the drawn rectangle: s runs left to right, t
    // bottom to top on screen; angles are measured clockwise from straight up.
    float s[8], t[8];
    int n = 0;
    s[n] = 0.5f, t[n] = 0.5f, ++n;
    s[n] = 0.5f, t[n] = 1.f, ++n;
    const float cornerS[4] = {1.f, 1.f, 0.f, 0.f};
    const float cornerT[4] = {1.f, 0.f, 0.f, 1.f};
    const float end = fraction * 360.f;
    // Corners lie at 45, 135, 225 and 315 degrees and join once the sweep has passed them. A
    // fraction of 0.5 ends at 180, so two join; with the centre, the top and the end point that
    // makes five points and three triangles. At most seven of the eight places are used.
    for (int c = 0; c < 4; ++c) {
        if (45.f + 90.f * c < end) s[n] = cornerS[c], t[n] = cornerT[c], ++n;
    }
    const float a = end * kDegToRad;
    const float dx = std::sin(a), dy = std::cos(a);
    // Stretches the direction until its longer part is 0.5, which puts the end point on the
    // square's edge. At 45 degrees both parts are about 0.707, so the reach is 0.707 and the point
    // is the corner (1, 1), whatever the sprite's aspect.
    const float reach = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    s[n] = 0.5f + dx * reach, t[n] = 0.5f + dy * reach, ++n;

    const float rad = quad.rotation * kDegToRad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    // The turn is done with y up; the sign then fits the result to a space whose y runs down.
    const float ySign = space_ == DrawSpace::World ? 1.f : -1.f;
    const float tw = quad.texW > 0 ? static_cast<float>(quad.texW) : 1.f;
    const float th = quad.texH > 0 ? static_cast<float>(quad.texH) : 1.f;
    for (int i = 0; i < n; ++i) {
        const float lx = quad.left + s[i] * (quad.right - quad.left);
        const float ly = quad.bottom + t[i] * (quad.top - quad.bottom);
        const float rx = lx * cs - ly * sn;
        const float ry = lx * sn + ly * cs;
        const float us = quad.flipH ? 1.f - s[i] : s[i];
        // Texture rows count downwards while t counts upwards, so the unmirrored case is the one
        // that inverts.
        const float vt = quad.flipV ? t[i] : 1.f - t[i];
        vertices_.push_back({quad.px + rx, quad.py + ySign * ry, item.r, item.g, item.b, item.a,
                             (quad.srcX + us * quad.srcW) / tw, (quad.srcY + vt * quad.srcH) / th});
    }
    // Indices count from the item's own first vertex, here the centre; AppendMesh shifts them to
    // their place in the batch.
    for (int i = 1; i + 1 < n; ++i) {
        indices_.push_back(0);
        indices_.push_back(i);
        indices_.push_back(i + 1);
    }
    FinishMesh(item);
}

void DrawList::FillRect(const DrawRect& rect, Color color, SortKey key, BlendMode blend) {
    if (rect.w <= 0.f || rect.h <= 0.f) return;
    Item& item = NewItem(key, blend, color);
    item.firstVertex = static_cast<uint32_t>(vertices_.size());
    item.firstIndex = static_cast<uint32_t>(indices_.size());
    const float x0 = rect.x, x1 = rect.x + rect.w, y0 = rect.y, y1 = rect.y + rect.h;
    vertices_.push_back({x0, y0, item.r, item.g, item.b, item.a, 0, 0});
    vertices_.push_back({x1, y0, item.r, item.g, item.b, item.a, 0, 0});
    vertices_.push_back({x1, y1, item.r, item.g, item.b, item.a, 0, 0});
    vertices_.push_back({x0, y1, item.r, item.g, item.b, item.a, 0, 0});
    for (int i : {0, 1, 2, 2, 3, 0}) indices_.push_back(i);
    FinishMesh(item);
}

void DrawList::DrawLineStrip(std::span<const Vec2> points, float width, Color color, SortKey key,
                             bool closed) {
    if (points.size() < 2 || !(width > 0.f)) return;
    // Repeated points would give no direction; drop them.
    const size_t start = vertices_.size();
    // Kept as a member so that its storage is reused from one strip to the next.
    std::vector<Vec2>& pts = scratchPoints_;
    pts.clear();
    for (const Vec2& p : points)
        if (pts.empty() || (p - pts.back()).SqrLength() > 1e-12f) pts.push_back(p);
    // A closed strip already joins its last point to its first, so a repeated start point would
    // add a segment of no length and no direction.
    if (closed && pts.size() > 2 && (pts.front() - pts.back()).SqrLength() <= 1e-12f) pts.pop_back();
    const size_t n = pts.size();
    if (n < 2) return;
    // Two points enclose nothing; closing them would lay the same segment down twice.
    if (n < 3) closed = false;

    Item& item = NewItem(key, BlendMode::Alpha, color);
    item.firstVertex = static_cast<uint32_t>(start);
    item.firstIndex = static_cast<uint32_t>(indices_.size());
    const float half = width * 0.5f;
    // The unit direction turned a quarter counter-clockwise in y-up terms. It relies on
    // neighbouring points being distinct, which the filtering above ensures.
    auto normal = [&](size_t a, size_t b) {
        Vec2 d = (pts[b] - pts[a]).Normalized();
        return Vec2{-d.y, d.x};
    };
    // Each point yields two vertices, at 2i and 2i + 1, shared by the segments on both sides, so
    // joints show neither gaps nor doubled blending.
    for (size_t i = 0; i < n; ++i) {
        const bool hasPrev = closed || i > 0;
        const bool hasNext = closed || i + 1 < n;
        Vec2 offset;
        if (hasPrev && hasNext) {
            const Vec2 n0 = normal((i + n - 1) % n, i);
            const Vec2 n1 = normal(i, (i + 1) % n);
            Vec2 miter = (n0 + n1).Normalized();
            float d = Vec2::Dot(miter, n0);
            if (miter.SqrLength() < 1e-12f || d < 0.25f) {
                // A joint folding back on itself: cap the mitre at four half-widths.
                miter = miter.SqrLength() < 1e-12f ? n0 : miter;
                d = 0.25f;
            }
            // Dividing by the cosine keeps the strip's width through a bend. At a right angle d is
            // about 0.707, so the offset is 1.414 half-widths long.
            offset = miter * (half / d);
        } else if (hasNext) {
            offset = normal(i, i + 1) * half;
        } else {
            offset = normal(i - 1, i) * half;
        }
        const Vec2 a = pts[i] + offset, b = pts[i] - offset;
        vertices_.push_back({a.x, a.y, item.r, item.g, item.b, item.a, 0, 0});
        vertices_.push_back({b.x, b.y, item.r, item.g, item.b, item.a, 0, 0});
    }
    // Three points make two segments when open and three when closed; the modulo below leads the
    // last one back to point 0.
    const size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const int a = static_cast<int>(2 * i), b = static_cast<int>(2 * ((i + 1) % n));
        for (int k : {a, b, b + 1, b + 1, a + 1, a}) indices_.push_back(k);
    }
    FinishMesh(item);
}

void DrawList::DrawCircle(Vec2 centre, float radius, Color color, SortKey key, float thickness,
                          int segments) {
    if (!(radius > 0.f)) return;
    // Fewer than three segments cannot enclose an area, so such a count means the default of 48.
    if (segments < 3) segments = 48;
    Item& item = NewItem(key, BlendMode::Alpha, color);
    item.firstVertex = static_cast<uint32_t>(vertices_.size());
    item.firstIndex = static_cast<uint32_t>(indices_.size());
    // A thickness of zero or less, or one reaching the centre, gives a filled disc.
    const bool ring = thickness > 0.f && thickness < radius;
    const float inner = ring ? radius - thickness : 0.f;
    // The layouts differ and the index loops below depend on it: a disc has its centre at 0 and
    // the rim from 1, a ring has outer and inner points in pairs at 2i and 2i + 1.
    if (!ring) vertices_.push_back({centre.x, centre.y, item.r, item.g, item.b, item.a, 0, 0});
    for (int i = 0; i < segments; ++i) {
        const float a = 2.f * std::numbers::pi_v<float> * i / segments;
        const float c = std::cos(a), s = std::sin(a);
        vertices_.push_back(
            {centre.x + c * radius, centre.y + s * radius, item.r, item.g, item.b, item.a, 0, 0});
        if (ring)
            vertices_.push_back(
                {centre.x + c * inner, centre.y + s * inner, item.r, item.g, item.b, item.a, 0, 0});
    }
    for (int i = 0; i < segments; ++i) {
        // Wraps to the first rim point to close the circle, which is why no duplicate point is
        // stored at the full turn.
        const int j = (i + 1) % segments;
        if (ring) {
            for (int k : {2 * i, 2 * j, 2 * j + 1, 2 * j + 1, 2 * i + 1, 2 * i}) indices_.push_back(k);
        } else {
            for (int k : {0, 1 + i, 1 + j}) indices_.push_back(k);
        }
    }
    FinishMesh(item);
}

// --- Flush -------------------------------------------------------------------------------

void DrawList::BeginBatch(SDL_Renderer* renderer, SDL_Texture* texture, BlendMode blend) {
    // Colour is no reason to split a batch, because it travels with the vertices.
    if (batchOpen_ && texture == batchTexture_ && blend == batchBlend_) return;
    EndBatch(renderer);
    batchOpen_ = true;
    batchTexture_ = texture;
    batchBlend_ = blend;
}

// Sends the collected triangles, if any, as one call. Calling it with no batch open does nothing,
// so Flush may call it before every direct copy.
void DrawList::EndBatch(SDL_Renderer* renderer) {
    if (!batchOpen_) return;
    batchOpen_ = false;
    if (batchIndices_.empty()) return;
    if (batchTexture_) {
        // The tint is already in the vertices, so the texture's own modulation, which a direct
        // copy may have left set, goes back to neutral.
        SDL_SetTextureColorMod(batchTexture_, 255, 255, 255);
        SDL_SetTextureAlphaMod(batchTexture_, 255);
        SDL_SetTextureBlendMode(batchTexture_, ToSdl(batchBlend_));
    } else {
        // Geometry without a texture takes its blend mode from the renderer's draw state.
        SDL_SetRenderDrawBlendMode(renderer, ToSdl(batchBlend_));
    }
    SDL_RenderGeometry(renderer, batchTexture_, batchVertices_.data(),
                       static_cast<int>(batchVertices_.size()), batchIndices_.data(),
                       static_cast<int>(batchIndices_.size()));
    ++lastCalls_;
    batchVertices_.clear();
    batchIndices_.clear();
}

// Draws one quad with SDL's copy calls. `pivot` is in target pixels with y down, while the extents
// count upwards, hence the subtraction for top and bottom.
void DrawList::EmitQuadDirect(SDL_Renderer* renderer, const Item& item, Vec2 pivot, float kx, float ky,
                              int targetW, int targetH) {
    const float left = pivot.x + item.left * kx, right = pivot.x + item.right * kx;
    const float top = pivot.y - item.top * ky, bottom = pivot.y - item.bottom * ky;
    SDL_Rect src{item.srcX, item.srcY, item.srcW, item.srcH};
    const int flip = (item.flipH ? SDL_FLIP_HORIZONTAL : 0) | (item.flipV ? SDL_FLIP_VERTICAL : 0);
    if (item.rotation != 0.f) {
        SetTextureModes(item.texture, item);
        SDL_FRect dst{left, top, right - left, bottom - top};
        // SDL wants the centre of rotation relative to the destination's corner, and turns
        // clockwise, so the angle is negated. Rotated quads are not snapped.
        SDL_FPoint centre{pivot.x - left, pivot.y - top};
        SDL_RenderCopyExF(renderer, item.texture, &src, &dst, -item.rotation, &centre,
                          static_cast<SDL_RendererFlip>(flip));
        ++lastCalls_;
        return;
    }
    // The edges are rounded, not the size: 10.4 to 20.6 becomes 10 to 21, and a neighbour starting
    // at 20.6 also starts at 21.
    const int x0 = static_cast<int>(Snap(left)), x1 = static_cast<int>(Snap(right));
    const int y0 = static_cast<int>(Snap(top)), y1 = static_cast<int>(Snap(bottom));
    // A piece thinner than a pixel can round to nothing, as 10.1 to 10.4 does, and is then
    // skipped.
    if (x1 <= x0 || y1 <= y0) return;
    SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
    const bool scaled = dst.w != src.w || dst.h != src.h;
    const bool inside = x0 >= 0 && y0 >= 0 && x1 <= targetW && y1 <= targetH;
    // SDL's software copy of a piece that is scaled (or mirrored) and reaches past the
    // target's edge goes through a temporary picture of its whole drawn size. A scaled
    // piece is drawn from a copy scaled once (the same pixels, see ScaledCopyCache) where
    // one can be had, which also spares scaling an opaque piece every frame; otherwise
    // what reaches past the edge is cut off first.
    if (scaled && copies_ && (!inside || item.blend == BlendMode::Opaque)) {
        const ScaledCopyCache::Piece piece{item.texture, src.x, src.y, src.w, src.h};
        // The flip goes into the request and not into the copy below, so the picture received must
        // already be mirrored. A null result falls through to the ordinary way.
        if (SDL_Texture* copy = copies_->Get(piece, dst.w, dst.h, flip)) {
            SetTextureModes(copy, item);
            SDL_Rect whole{0, 0, dst.w, dst.h};
            SDL_RenderCopy(renderer, copy, &whole, &dst);
            ++lastCalls_;
            return;
        }
    }
    // Small pieces keep SDL's own way, exact and cheap at their size; a large one would
    // cost a temporary picture near the target's size, so it is cut, a fraction of a
    // pixel off (this happens while its size is in motion, or past the copies' budget).
    const bool large = static_cast<int64_t>(dst.w) * dst.h > kCutArea;
    if (!inside && (scaled || flip) && large && !ClipToTarget(src, dst, flip, targetW, targetH)) return;
    SetTextureModes(item.texture, item);
    if (flip)
        SDL_RenderCopyEx(renderer, item.texture, &src, &dst, 0.0, nullptr,
                         static_cast<SDL_RendererFlip>(flip));
    else
        SDL_RenderCopy(renderer, item.texture, &src, &dst);
    ++lastCalls_;
}

// SDL keeps these settings on the texture, and sprites may share one, so they are set before each
// copy; otherwise the last item's tint and blend would carry over.
void DrawList::SetTextureModes(SDL_Texture* texture, const Item& item) {
    SDL_SetTextureColorMod(texture, item.r, item.g, item.b);
    SDL_SetTextureAlphaMod(texture, item.a);
    SDL_SetTextureBlendMode(texture, ToSdl(item.blend));
}

void DrawList::AppendQuad(const Item& item, Vec2 pivot, float kx, float ky) {
    const float tw = item.texW > 0 ? static_cast<float>(item.texW) : 1.f;
    const float th = item.texH > 0 ? static_cast<float>(item.texH) : 1.f;
    float u0 = item.srcX / tw, u1 = (item.srcX + item.srcW) / tw;
    float v0 = item.srcY / th, v1 = (item.srcY + item.srcH) / th;
    // Exchanging the texture edges mirrors the picture while the corners keep their places.
    if (item.flipH) std::swap(u0, u1);
    if (item.flipV) std::swap(v0, v1);
    // Corners on screen, y up locally: top-left, top-right, bottom-right, bottom-left.
    const float lx[4] = {item.left, item.right, item.right, item.left};
    const float ly[4] = {item.top, item.top, item.bottom, item.bottom};
    const float uu[4] = {u0, u1, u1, u0};
    const float vv[4] = {v0, v0, v1, v1};
    const SDL_Color color{item.r, item.g, item.b, item.a};
    const int base = static_cast<int>(batchVertices_.size());
    // Uses the same rounding as the direct copies, so an unrotated quad covers the same pixels
    // either way.
    if (item.rotation == 0.f) {
        for (int i = 0; i < 4; ++i)
            batchVertices_.push_back(
                {{Snap(pivot.x + lx[i] * kx), Snap(pivot.y - ly[i] * ky)}, color, {uu[i], vv[i]}});
    } else {
        const float rad = item.rotation * kDegToRad;
        const float cs = std::cos(rad), sn = std::sin(rad);
        for (int i = 0; i < 4; ++i) {
            // The turn happens in the list's units, before scaling to pixels and turning y over.
            const float rx = lx[i] * cs - ly[i] * sn;
            const float ry = lx[i] * sn + ly[i] * cs;
            batchVertices_.push_back({{pivot.x + rx * kx, pivot.y - ry * ky}, color, {uu[i], vv[i]}});
        }
    }
    for (int k : {0, 1, 2, 2, 3, 0}) batchIndices_.push_back(base + k);
}

// Copies a mesh into the open batch, applying the view only now, so the stored vertices stay in
// list space. Positions are not snapped. With four vertices already in the batch, the item's index
// 2 becomes 6.
void DrawList::AppendMesh(const Item& item, const ViewTransform& view) {
    const int base = static_cast<int>(batchVertices_.size());
    for (uint32_t i = 0; i < item.vertexCount; ++i) {
        const Vertex& v = vertices_[item.firstVertex + i];
        const Vec2 p = view.Apply({v.x, v.y});
        batchVertices_.push_back({{p.x, p.y}, {v.r, v.g, v.b, v.a}, {v.u, v.v}});
    }
    for (uint32_t i = 0; i < item.indexCount; ++i)
        batchIndices_.push_back(base + indices_[item.firstIndex + i]);
}

void DrawList::Flush(SDL_Renderer* renderer, const ViewTransform& view) {
    // Reset before the early return so that an empty flush reports zeros, not the previous
    // figures.
    lastDrawn_ = 0;
    lastCalls_ = 0;
    if (!renderer || items_.empty()) return;
    // The renderer is queried only when it changes; a failed query counts as not software and
    // leads to batches.
    if (renderer != knownRenderer_) {
        SDL_RendererInfo info;
        software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        knownRenderer_ = renderer;
    }
    if (!sorted_) {
        std::sort(order_.begin(), order_.end(), [this](uint32_t a, uint32_t b) {
            const Item& x = items_[a];
            const Item& y = items_[b];
            if (x.layer != y.layer) return x.layer < y.layer;
            if (x.order != y.order) return x.order < y.order;
            // std::sort does not keep equal elements in order, so insertion order decides ties and
            // later items land on top.
            return a < b;
        });
        sorted_ = true;
    }
    int targetW = 0, targetH = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer))
        SDL_QueryTexture(target, nullptr, nullptr, &targetW, &targetH);
    else
        SDL_GetRendererOutputSize(renderer, &targetW, &targetH);

    // A world view has a negative y scale; the quad code subtracts y itself, so only the magnitude
    // is wanted.
    const float kx = std::fabs(view.scaleX), ky = std::fabs(view.scaleY);
    for (uint32_t index : order_) {
        const Item& item = items_[index];
        // Fully transparent over or added: leaves every pixel as it is (a faded-out overlay
        // still costs a full blend per pixel on the software renderer).
        if (item.a == 0 && (item.blend == BlendMode::Alpha || item.blend == BlendMode::Additive)) continue;
        const Vec2 a = view.Apply({item.minX, item.minY});
        const Vec2 b = view.Apply({item.maxX, item.maxY});
        // A view that turns y over swaps the smaller and larger bound, so both corners are
        // compared. An item just touching the edge still counts as visible.
        if (std::max(a.x, b.x) < 0.f || std::min(a.x, b.x) > targetW || std::max(a.y, b.y) < 0.f ||
            std::min(a.y, b.y) > targetH)
            continue;
        ++lastDrawn_;
        if (item.kind == Kind::Quad) {
            const Vec2 pivot = view.Apply({item.px, item.py});
            if (software_ && !alwaysTriangles_) {
                // Pending triangles come earlier in the order, so they must reach the target
                // before this copy is drawn over them.
                EndBatch(renderer);
                EmitQuadDirect(renderer, item, pivot, kx, ky, targetW, targetH);
            } else {
                BeginBatch(renderer, item.texture, item.blend);
                AppendQuad(item, pivot, kx, ky);
            }
        } else if (item.indexCount > 0) {
            BeginBatch(renderer, item.texture, item.blend);
            AppendMesh(item, view);
        }
    }
    // The last batch has no successor to push it out.
    EndBatch(renderer);
}

}  // namespace ms
