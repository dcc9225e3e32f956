#pragma once
// Loads PNG and SVG images once and hands out sprites packed into a shared atlas.
//
// SVG drawings are rasterised at load at the pixel size they will be drawn at, so they are
// never scaled afterwards; each (path, size) pair is its own entry. PNG files load at their
// own size (a requested size is ignored for them). A file that is missing or cannot be
// decoded gives one warning naming it and a magenta stand-in sprite, then the same
// stand-in on every later request without further warnings: the game goes on.
//
// Sprites come back with the default pivot (centre) and 100 pixels per unit; callers set
// their own with Sprite::WithPivot / WithPixelsPerUnit. The cache owns the textures: it
// must outlive every draw of its sprites, and the renderer must outlive the cache.
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/Sprite.h"
#include "platform/render/TextureAtlas.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace ms {

class ImageCache {
  public:
    explicit ImageCache(SDL_Renderer* renderer, int atlasPageSize = 2048);
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // `widthPx`/`heightPx`: raster size for SVG. 0 for both keeps the drawing's own size;
    // one of them 0 keeps its aspect ratio from the other.
    Sprite Get(const std::string& path, int widthPx = 0, int heightPx = 0);

    // Packs an image made in code (a generated tile, a glow) under `name`; the surface is
    // copied, not kept. A later Get(name) returns the same sprite.
    Sprite Add(const std::string& name, SDL_Surface* image);

    // The magenta stand-in at the given size (32x32 when 0).
    Sprite Placeholder(int widthPx, int heightPx);

    size_t EntryCount() const { return entries_.size(); }
    TextureAtlas& Atlas() { return atlas_; }

  private:
    SDL_Surface* LoadSurface(const std::string& path, int widthPx, int heightPx, std::string& error) const;

    // Entries by path and raster size. Every drawn sprite is looked up every frame, so the
    // lookup takes the path as it is, without building a key string.
    struct KeyView {
        std::string_view path;
        int w = 0, h = 0;
    };
    struct Key {
        std::string path;
        int w = 0, h = 0;
        operator KeyView() const { return {path, w, h}; }
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(KeyView k) const {
            std::size_t h = std::hash<std::string_view>{}(k.path);
            h ^= (static_cast<std::size_t>(static_cast<unsigned>(k.w)) << 1) + 0x9e3779b97f4a7c15ull +
                 (h << 6) + (h >> 2);
            h ^= static_cast<std::size_t>(static_cast<unsigned>(k.h)) + 0x9e3779b97f4a7c15ull + (h << 6) +
                 (h >> 2);
            return h;
        }
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(KeyView a, KeyView b) const { return a.w == b.w && a.h == b.h && a.path == b.path; }
    };

    TextureAtlas atlas_;
    std::unordered_map<Key, Sprite, KeyHash, KeyEqual> entries_;
    std::unordered_map<std::string, Sprite> placeholders_;  // by size
};

}  // namespace ms
