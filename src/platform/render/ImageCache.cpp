/*
 * Turns image files and ready-made surfaces into sprites on atlas pages, and remembers the outcome
 * so later requests are a map lookup. Get looks in entries_, and on a miss decodes through
 * LoadSurface, packs into atlas_ and stores the sprite. Add stores into the same map under size
 * 0x0, which is how a name and a path can be asked for in the same way. When decoding or packing
 * fails, Placeholder supplies the sprite.
 */
#include "platform/render/ImageCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/log/Log.h"

namespace ms {
namespace {

// Compares the last four characters without regard to case, so "A.SVG" counts. The lambda takes
// unsigned char because std::tolower is undefined for negative values.
bool HasSvgExtension(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

Sprite SpriteFrom(const AtlasRegion& region) {
    Sprite sprite;
    sprite.texture = region.texture;
    sprite.textureWidth = region.textureWidth;
    sprite.textureHeight = region.textureHeight;
    sprite.x = region.x;
    sprite.y = region.y;
    sprite.w = region.w;
    sprite.h = region.h;
    return sprite;
}

}  // namespace

// SDL_image starts its decoders on first use; shutting it down is the application's.
ImageCache::ImageCache(SDL_Renderer* renderer, int atlasPageSize) : atlas_(renderer, atlasPageSize) {}

ImageCache::~ImageCache() = default;

// The caller frees the returned surface. `error` must come in empty: the decoder's own message is
// filled in only when nothing more specific was written before it.
SDL_Surface* ImageCache::LoadSurface(const std::string& path, int widthPx, int heightPx,
                                     std::string& error) const {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        error = "cannot open the file";
        return nullptr;
    }
    SDL_Surface* surface = nullptr;
    if (HasSvgExtension(path)) {
        size_t size = 0;
        // The final 1 closes rw even if reading fails, so it is not closed again here. A null text
        // becomes an empty view, which the <svg check below turns away.
        void* text = SDL_LoadFile_RW(rw, &size, 1);
        // SDL_image's SVG reader leaks a little on every drawing it rejects, so what is
        // plainly not a drawing with a size is turned away here with a clearer message.
        const std::string_view view(static_cast<const char*>(text ? text : ""), text ? size : 0);
        // A plain text search, not a parse: a drawing that passes can still be refused by the
        // decoder.
        const bool sized = view.find("viewBox") != view.npos ||
                           (view.find("width") != view.npos && view.find("height") != view.npos);
        if (view.find("<svg") == view.npos || !sized) {
            error = "not an SVG drawing with a size (an <svg> element with width and height or a viewBox)";
        } else {
            // The stream reads `text` in place, so the buffer is freed only after decoding. The
            // SVG loader leaves its source open, hence the explicit close.
            SDL_RWops* mem = SDL_RWFromConstMem(text, static_cast<int>(size));
            surface = IMG_LoadSizedSVG_RW(mem, std::max(widthPx, 0), std::max(heightPx, 0));
            SDL_RWclose(mem);
        }
        SDL_free(text);
    } else {
        surface = IMG_Load_RW(rw, 1);
    }
    if (!surface && error.empty()) {
        const char* why = IMG_GetError();
        error = (why && *why) ? why : "not a readable image";
    } else if (surface && (surface->w <= 0 || surface->h <= 0)) {
        SDL_FreeSurface(surface);
        surface = nullptr;
        error = "the image is empty";
    }
    return surface;
}

Sprite ImageCache::Get(const std::string& path, int widthPx, int heightPx) {
    // Done before the lookup, so a PNG asked for at 64x64 and at 128x128 shares the entry {path,
    // 0, 0}.
    if (!HasSvgExtension(path)) widthPx = heightPx = 0;
    if (auto it = entries_.find(KeyView{path, widthPx, heightPx}); it != entries_.end()) return it->second;

    std::string error;
    SDL_Surface* surface = LoadSurface(path, widthPx, heightPx, error);
    Sprite sprite;
    if (surface) {
        if (auto region = atlas_.Add(surface, path)) {
            sprite = SpriteFrom(*region);
        } else {
            error = "no room for it in a texture";
        }
        SDL_FreeSurface(surface);
    }
    if (!sprite.IsValid()) {
        Log::Warning("Image '" + path + "': " + error + "; drawing a magenta placeholder instead");
        sprite = Placeholder(widthPx, heightPx);
    }
    // Failures are stored too, so a file that appears later is not picked up under this key.
    entries_.emplace(Key{path, widthPx, heightPx}, sprite);
    return sprite;
}

Sprite ImageCache::Add(const std::string& name, SDL_Surface* image) {
    Sprite sprite;
    if (auto region = image ? atlas_.Add(image, name) : std::nullopt) {
        sprite = SpriteFrom(*region);
    } else {
        Log::Warning("Image '" + name + "': no pixels to pack; drawing a magenta placeholder instead");
        sprite = Placeholder(0, 0);
    }
    entries_.insert_or_assign(Key{name, 0, 0}, sprite);
    return sprite;
}

// A single missing side is copied from the other: 48x0 becomes 48x48 and shares the key "48x48".
Sprite ImageCache::Placeholder(int widthPx, int heightPx) {
    if (widthPx <= 0 && heightPx <= 0) widthPx = heightPx = 32;
    if (widthPx <= 0) widthPx = heightPx;
    if (heightPx <= 0) heightPx = widthPx;
    std::string key = std::to_string(widthPx) + 'x' + std::to_string(heightPx);
    if (auto it = placeholders_.find(key); it != placeholders_.end()) return it->second;

    Sprite sprite;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, widthPx, heightPx, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) {
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 255, 255));
        if (auto region = atlas_.Add(s, "placeholder")) {
            sprite = SpriteFrom(*region);
        }
        SDL_FreeSurface(s);
    }
    // Set even when the surface or the packing failed, so a placeholder can still be invalid and
    // callers check IsValid.
    sprite.placeholder = true;
    placeholders_.emplace(std::move(key), sprite);
    return sprite;
}

}  // namespace ms
