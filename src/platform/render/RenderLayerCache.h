#pragma once
// Static content (a tile layer) rasterised once into large chunk textures, so a frame
// copies a handful of chunks instead of drawing thousands of tiles.
//
// The content is an ordinary world-space DrawList, kept here and drawn into each chunk
// through that chunk's own view when the chunk is first needed. Chunks cover `bounds`
// from its top-left corner at `pixelsPerUnit` (use the camera's, so a chunk lands 1:1 on
// the canvas). Only the chunks near the camera are kept: at most `maxResidentChunks`, the
// least recently seen dropped first and rasterised again when they come back into view;
// each Draw also rasterises one chunk just outside the view ahead of time.
//
// Content must be alpha-blended or opaque (not additive or multiply): a chunk stores the
// finished colour and coverage of its pixels and is laid over the world with alpha blending,
// which gives the same picture as drawing the content directly. On the software renderer a
// copy costs per pixel, not per tile, so each chunk is cut into cells of `cellSize` pixels:
// empty cells are not drawn at all, runs of fully opaque cells are copied without blending
// and only the rest is blended.
//
// The textures the content uses must stay alive as long as this cache; the renderer must
// outlive it.
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderTypes.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace ms {

class RenderLayerCache {
  public:
    struct Options {
        float pixelsPerUnit = 32.f;
        int chunkSize = 512;  // chunk edge in pixels
        int maxResidentChunks = 24;
        int cellSize = 32;  // grain of the empty / opaque / blended split
    };

    RenderLayerCache(SDL_Renderer* renderer, DrawList content, DrawRect bounds, Options options);
    ~RenderLayerCache();
    RenderLayerCache(const RenderLayerCache&) = delete;
    RenderLayerCache& operator=(const RenderLayerCache&) = delete;

    // Makes sure the chunks `view` sees (on the 1280x720 canvas) are rasterised, then adds
    // them to `frame` as sprites under `key`.
    void Draw(DrawList& frame, const ViewTransform& view, SortKey key, Color tint = Color::White());
    // Rasterises chunks up to the resident limit now (at level load), so that play never
    // waits for one. Returns how many are resident.
    int BuildAll();

    int ChunkCount() const { return static_cast<int>(chunks_.size()); }
    int ResidentCount() const;
    // Chunk rasterisations so far, including repeats after eviction.
    int RasterisedCount() const { return rasterised_; }

  private:
    // A rectangle of a chunk drawn with one copy, in chunk pixels.
    struct Span {
        int x = 0, y = 0, w = 0, h = 0;
        bool opaque = false;
    };
    struct Chunk {
        SDL_Texture* texture = nullptr;
        bool built = false;
        uint64_t lastSeen = 0;
        int px = 0, py = 0, w = 0, h = 0;  // pixel rectangle within the whole layer, y down
        std::vector<Span> spans;
    };

    void Rasterise(Chunk& chunk);
    void FindSpans(Chunk& chunk);
    void Release(Chunk& chunk);
    void EvictBeyondLimit();

    SDL_Renderer* renderer_;
    DrawList content_;
    DrawRect bounds_;
    Options options_;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<Chunk> chunks_;
    std::vector<uint32_t> pixels_;
    std::vector<uint8_t> cellKinds_;
    uint64_t frame_ = 0;
    int rasterised_ = 0;
    bool warnedOverBudget_ = false;
};

}  // namespace ms
