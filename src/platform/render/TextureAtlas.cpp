/*
 * Packs images into page textures. Add converts the image to ARGB8888, reserves a padded spot with
 * Place on a shared page or on one from NewPage, builds the bordered picture in memory, uploads it
 * and returns the rectangle of the image inside its border. Reserved space is not given back while
 * the atlas lives. pages_ owns the textures, and the destructor destroys them.
 */
#include "platform/render/TextureAtlas.h"

#include <SDL.h>

#include <string>

#include "platform/log/Log.h"

namespace ms {

TextureAtlas::TextureAtlas(SDL_Renderer* renderer, int pageSize, int padding)
    : renderer_(renderer), pageSize_(pageSize), padding_(padding < 0 ? 0 : padding) {}

TextureAtlas::~TextureAtlas() {
    for (Page& p : pages_)
        if (p.texture) SDL_DestroyTexture(p.texture);
}

// Reserves a w x h spot, border included. With shelves 34 and 66 high, a piece 30 high goes on the
// 34 one if its row has room, which saves the tall shelf for tall images. On false the page is
// unchanged.
bool TextureAtlas::Place(Page& page, int w, int h, int& outX, int& outY) {
    Shelf* best = nullptr;
    for (Shelf& s : page.shelves) {
        if (h <= s.h && s.cursorX + w <= page.w && (!best || s.h < best->h)) best = &s;
    }
    if (!best) {
        if (page.nextShelfY + h > page.h || w > page.w) return false;
        // A new shelf is as high as its first piece and keeps that height, so later pieces on it
        // must be no taller.
        page.shelves.push_back({page.nextShelfY, h, 0});
        page.nextShelfY += h;
        // Taken after push_back, which may move the shelves in memory.
        best = &page.shelves.back();
    }
    outX = best->cursorX;
    outY = best->y;
    best->cursorX += w;
    return true;
}

TextureAtlas::Page* TextureAtlas::NewPage(int w, int h, bool dedicated, std::string_view name) {
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!tex) {
        Log::Error("TextureAtlas: cannot make a " + std::to_string(w) + "x" + std::to_string(h) +
                   " page for '" + std::string(name) + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    Page page;
    page.texture = tex;
    page.w = w;
    page.h = h;
    page.dedicated = dedicated;
    pages_.push_back(std::move(page));
    // Valid only until the next page is added, since pages_ may then reallocate.
    return &pages_.back();
}

std::optional<AtlasRegion> TextureAtlas::Add(SDL_Surface* image, std::string_view name) {
    if (!image || image->w <= 0 || image->h <= 0) return std::nullopt;
    // A fixed format of four bytes per pixel lets the border code below copy whole Uint32 pixels
    // whatever the input was.
    SDL_Surface* src = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!src) {
        Log::Error("TextureAtlas: cannot convert '" + std::string(name) + "': " + SDL_GetError());
        return std::nullopt;
    }
    const int w = src->w;
    const int h = src->h;
    const int pad = padding_;
    // A 32 x 32 image with padding 1 takes up 34 x 34.
    const int pw = w + 2 * pad;
    const int ph = h + 2 * pad;

    Page* page = nullptr;
    int px = 0;
    int py = 0;
    if (pw > pageSize_ || ph > pageSize_) {
        page = NewPage(pw, ph, true, name);
        // The page is exactly the padded size, so this succeeds at (0, 0) and fills it.
        if (page) Place(*page, pw, ph, px, py);
    } else {
        for (Page& p : pages_) {
            if (!p.dedicated && Place(p, pw, ph, px, py)) {
                page = &p;
                break;
            }
        }
        if (!page) {
            page = NewPage(pageSize_, pageSize_, false, name);
            if (page) Place(*page, pw, ph, px, py);
        }
    }
    if (!page) {
        SDL_FreeSurface(src);
        return std::nullopt;
    }

    // The image with its border: the outermost rows and columns repeated `pad` times.
    SDL_Surface* padded = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!padded) {
        Log::Error("TextureAtlas: out of memory for '" + std::string(name) + "'");
        SDL_FreeSurface(src);
        return std::nullopt;
    }
    SDL_LockSurface(src);
    SDL_LockSurface(padded);
    auto srcRow = [&](int y) {
        // pitch counts bytes and may exceed w * 4, so the row offset is added before the cast to
        // pixels.
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
    };
    auto dstRow = [&](int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(padded->pixels) + y * padded->pitch);
    };
    for (int y = 0; y < ph; ++y) {
        int sy = y - pad;
        // Clamps to the nearest image row: for h = 4 and pad = 1, rows 0 to 5 read source rows 0,
        // 0, 1, 2, 3, 3.
        sy = sy < 0 ? 0 : (sy >= h ? h - 1 : sy);
        const Uint32* s = srcRow(sy);
        Uint32* d = dstRow(y);
        for (int x = 0; x < pad; ++x) d[x] = s[0];
        SDL_memcpy(d + pad, s, static_cast<size_t>(w) * 4);
        for (int x = 0; x < pad; ++x) d[pad + w + x] = s[w - 1];
    }
    SDL_UnlockSurface(padded);
    SDL_UnlockSurface(src);

    SDL_Rect rect{px, py, pw, ph};
    SDL_UpdateTexture(page->texture, &rect, padded->pixels, padded->pitch);
    SDL_FreeSurface(padded);
    SDL_FreeSurface(src);

    AtlasRegion region;
    region.texture = page->texture;
    region.textureWidth = page->w;
    region.textureHeight = page->h;
    // Points past the border: a spot at px = 34 with padding 1 gives x = 35.
    region.x = px + pad;
    region.y = py + pad;
    region.w = w;
    region.h = h;
    return region;
}

}  // namespace ms
