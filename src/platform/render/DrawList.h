#pragma once
// A frame's worth of draw items, sorted and drawn in one go.
//
// Items are recorded in the list's own space (world units, y up; or canvas pixels, y down)
// and mapped to pixels only when the list is flushed, so the same list can be drawn through
// any view: the frame's camera, or the chunks of a RenderLayerCache. Flush sorts by
// (sorting layer, order, submission order), skips what falls outside the target or is fully
// transparent (alpha or additive, tint alpha 0) and draws runs of items that share a
// texture and blend mode as one batch.
//
// Rotations are in degrees and turn counter-clockwise on screen in both spaces. A negative
// scale, like flipX/flipY, mirrors the sprite about its pivot.
//
// Nothing is owned: every texture named by an item must stay alive until the flush. With
// SDL's software renderer, unrotated sprites go through its rectangle blitter (rotated ones
// through its rotating copy), which is many times faster there than its triangle filler;
// other renderers get textured triangles. The two give the same picture.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace ms {

class ScaledCopyCache;

struct SpriteDraw {
    Vec2 position;       // where the sprite's pivot goes
    float rotation = 0;  // degrees, counter-clockwise on screen
    Vec2 scale{1, 1};
    bool flipX = false;
    bool flipY = false;
    Color tint = Color::White();  // multiplies the image; alpha fades it
    BlendMode blend = BlendMode::Alpha;
    SortKey key;
};

class DrawList {
  public:
    explicit DrawList(DrawSpace space = DrawSpace::World);
    ~DrawList();
    DrawList(DrawList&&) noexcept;
    DrawList& operator=(DrawList&&) noexcept;
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    DrawSpace Space() const { return space_; }
    // Forgets the items; keeps the memory, so a steady frame loop does not allocate.
    void Clear();
    size_t ItemCount() const { return items_.size(); }

    void DrawSprite(const Sprite& sprite, const SpriteDraw& draw);
    // The whole sprite stretched over `rect`, ignoring its pivot and pixels per unit.
    void DrawSpriteRect(const Sprite& sprite, const DrawRect& rect, Color tint, SortKey key,
                        BlendMode blend = BlendMode::Alpha, bool flipX = false, bool flipY = false);
    // The part of the sprite swept by a hand turning clockwise from 12 o'clock through
    // `fraction` (0..1) of a full turn, as cooldown rings show it.
    void DrawRadialFill(const Sprite& sprite, const SpriteDraw& draw, float fraction);

    void FillRect(const DrawRect& rect, Color color, SortKey key, BlendMode blend = BlendMode::Alpha);
    // A polyline `width` list units wide, mitred at the joints.
    void DrawLineStrip(std::span<const Vec2> points, float width, Color color, SortKey key,
                       bool closed = false);
    // Filled when `thickness` is 0, else a ring of that thickness inside `radius`.
    // `segments` 0 picks a count that looks round at game sizes.
    void DrawCircle(Vec2 centre, float radius, Color color, SortKey key, float thickness = 0,
                    int segments = 0);

    // Draws every item into the renderer's current target through `view`. The items stay in
    // the list (sorted), so it can be flushed again through another view.
    void Flush(SDL_Renderer* renderer, const ViewTransform& view);

    // Draws sprites as textured triangles, as on a GPU, even on the software renderer:
    // lets a test compare the two ways on one machine.
    void SetAlwaysTriangles(bool on) { alwaysTriangles_ = on; }
    // On the software renderer, scaled sprites that reach past the target's edge, and
    // opaque scaled sprites, are drawn from scaled copies kept in `copies` (made with the
    // flush's renderer), which gives the same pixels as drawing them scaled. Without one
    // (null, or a sprite whose size is in motion or over the copies' budget), a large
    // sprite reaching past the edge is cut at the edge instead, a fraction of a pixel off.
    void SetScaledCopies(ScaledCopyCache* copies) { copies_ = copies; }

    // What the last flush did: items drawn (not culled) and renderer calls made.
    int LastDrawnCount() const { return lastDrawn_; }
    int LastCallCount() const { return lastCalls_; }

  private:
    struct Vertex {
        float x, y;
        uint8_t r, g, b, a;
        float u, v;
    };
    enum class Kind : uint8_t { Quad, Mesh };
    struct Item {
        int layer = 0;
        int order = 0;
        Kind kind = Kind::Quad;
        BlendMode blend = BlendMode::Alpha;
        bool flipH = false;
        bool flipV = false;
        uint8_t r = 255, g = 255, b = 255, a = 255;
        SDL_Texture* texture = nullptr;
        // Bounds in list space, for culling.
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        // Quad: pivot in list space; extents around it in list units with y up on screen
        // (left < right, bottom < top), already scaled and mirrored; rotation in degrees.
        float px = 0, py = 0;
        float left = 0, right = 0, bottom = 0, top = 0;
        float rotation = 0;
        int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
        int texW = 0, texH = 0;
        // Mesh: a range of vertices_ and indices_ (indices relative to firstVertex).
        uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };

    Item& NewItem(SortKey key, BlendMode blend, const Color& color);
    static bool Drawable(const Sprite& sprite, const SpriteDraw& draw);
    static void QuadFor(const Sprite& sprite, const SpriteDraw& draw, Item& item);
    void SetQuadBounds(Item& item) const;
    void FinishMesh(Item& item);
    void EmitQuadDirect(SDL_Renderer* renderer, const Item& item, Vec2 pivot, float kx, float ky, int targetW,
                        int targetH);
    static void SetTextureModes(SDL_Texture* texture, const Item& item);
    void AppendQuad(const Item& item, Vec2 pivot, float kx, float ky);
    void AppendMesh(const Item& item, const ViewTransform& view);
    void BeginBatch(SDL_Renderer* renderer, SDL_Texture* texture, BlendMode blend);
    void EndBatch(SDL_Renderer* renderer);

    DrawSpace space_;
    std::vector<Item> items_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<uint32_t> order_;
    std::vector<Vec2> scratchPoints_;
    bool sorted_ = true;

    // Flush scratch, kept between frames.
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    SDL_Texture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Alpha;
    bool batchOpen_ = false;
    SDL_Renderer* knownRenderer_ = nullptr;
    bool software_ = false;
    bool alwaysTriangles_ = false;
    ScaledCopyCache* copies_ = nullptr;
    int lastDrawn_ = 0;
    int lastCalls_ = 0;
};

}  // namespace ms
