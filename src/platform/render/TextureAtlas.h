#pragma once
// Packs images into a few large textures (pages) so that sprites of many files share one
// texture and draw in one batch. Each image gets a border of `padding` pixels that repeats
// its outermost pixels, so sampling at its edge never picks up a neighbour when scaled.
//
// Pages are filled by a shelf packer as images arrive (no finishing step): an image is put
// on the lowest shelf tall enough for it, else on a new shelf, else on a new page. An image
// larger than a page gets a page of its own. Textures live until the atlas is destroyed;
// the renderer must outlive the atlas.
#include <optional>
#include <string_view>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace ms {

struct AtlasRegion {
    SDL_Texture* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

class TextureAtlas {
  public:
    explicit TextureAtlas(SDL_Renderer* renderer, int pageSize = 2048, int padding = 1);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Copies `image` (any pixel format; it is not kept) into a page. `name` is only for the
    // log line when the page texture cannot be made, in which case the result is empty.
    std::optional<AtlasRegion> Add(SDL_Surface* image, std::string_view name);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    int PageSize() const { return pageSize_; }
    int Padding() const { return padding_; }

  private:
    struct Shelf {
        int y = 0;
        int h = 0;
        int cursorX = 0;
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
        std::vector<Shelf> shelves;
        int nextShelfY = 0;
        bool dedicated = false;  // holds one oversized image, never shared
    };

    static bool Place(Page& page, int w, int h, int& outX, int& outY);
    Page* NewPage(int w, int h, bool dedicated, std::string_view name);

    SDL_Renderer* renderer_;
    int pageSize_;
    int padding_;
    std::vector<Page> pages_;
};

}  // namespace ms
