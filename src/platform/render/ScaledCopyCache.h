#pragma once
// Copies of texture pieces already scaled (and mirrored) to the size they are drawn at,
// for SDL's software renderer. A piece drawn at the same size frame after frame (the sky
// behind a zoomed-in camera, the level's chunks at a fixed zoom) is scaled once and then
// copied 1:1, which costs a fraction of scaling it again; above all, SDL's software copy
// of a scaled piece that reaches past the canvas edge first scales the whole piece into a
// temporary picture of its full drawn size, every frame.
//
// A copy is made by SDL's own scaler into a picture of the drawn size, exactly as SDL's
// software copy does on its way, so drawing the copy gives the same pixels as drawing the
// piece scaled. Copies not asked for during a frame are dropped at its end; a piece whose
// drawn size changes from one frame to the next (a zoom in motion) gets no copy until it
// holds still. The pixels of a texture inside a piece must not change while the texture
// lives (true of atlas pages, text and layer chunks); a texture freed and another made at
// the same address are told apart.
//
// The renderer must outlive the cache.
#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace ms {

class ScaledCopyCache {
  public:
    // Budgets in pixels: no copy larger than `maxCopyPixels`, all copies together at most
    // `maxTotalPixels`.
    explicit ScaledCopyCache(SDL_Renderer* renderer, size_t maxCopyPixels = 2 * 1280 * 720,
                             size_t maxTotalPixels = 4 * 1280 * 720);
    ~ScaledCopyCache();
    ScaledCopyCache(const ScaledCopyCache&) = delete;
    ScaledCopyCache& operator=(const ScaledCopyCache&) = delete;

    struct Piece {
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0, w = 0, h = 0;  // source rectangle in the texture
    };
    // The piece scaled to `w` x `h` and mirrored by `flip` (SDL_RendererFlip bits), its
    // colour, alpha and blend modes neutral (set them before drawing it); null when it is
    // over budget, its size is in motion, or it cannot be made.
    SDL_Texture* Get(const Piece& piece, int w, int h, int flip);
    // Ends a frame: drops the copies not asked for since the last call.
    void EndFrame();

    SDL_Renderer* renderer() const { return renderer_; }
    size_t CopyCount() const { return entries_.size(); }
    size_t Pixels() const { return pixels_; }
    // Copies made so far (a measure of how often the cache had to scale).
    int MadeCount() const { return made_; }

  private:
    struct Entry {
        SDL_Texture* source = nullptr;
        uintptr_t tag = 0;
        int x = 0, y = 0, sw = 0, sh = 0, w = 0, h = 0, flip = 0;
        SDL_Texture* copy = nullptr;
        bool used = false;
        bool usedLastFrame = false;
    };
    uintptr_t TagOf(SDL_Texture* texture);
    SDL_Texture* Make(const Piece& piece, int w, int h, int flip);

    SDL_Renderer* renderer_;
    size_t maxCopyPixels_;
    size_t maxTotalPixels_;
    size_t pixels_ = 0;
    int made_ = 0;
    std::vector<Entry> entries_;
    // Pieces seen last frame at a size that got no copy: their sizes, to tell a held
    // size from one in motion.
    std::vector<Entry> seen_, seenNow_;
};

}  // namespace ms
