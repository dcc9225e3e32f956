/*
 * Hands out ready-scaled textures and keeps the books that decide when making one pays off. Get
 * first looks for an entry matching the piece, its tag, the drawn size and the flip; on a miss it
 * notes the request in seenNow_ and either returns null or has Make render a copy. EndFrame closes
 * the frame: it frees idle copies and turns this frame's misses into seen_, which the next frame's
 * Get reads to tell a held size from a moving one. Throughout, pixels_ equals the summed w * h of
 * the copies in entries_.
 */
#include "platform/render/ScaledCopyCache.h"

#include <SDL.h>

#include <algorithm>

namespace ms {

ScaledCopyCache::ScaledCopyCache(SDL_Renderer* renderer, size_t maxCopyPixels, size_t maxTotalPixels)
    : renderer_(renderer), maxCopyPixels_(maxCopyPixels), maxTotalPixels_(maxTotalPixels) {}

ScaledCopyCache::~ScaledCopyCache() {
    for (Entry& e : entries_)
        if (e.copy) SDL_DestroyTexture(e.copy);
}

uintptr_t ScaledCopyCache::TagOf(SDL_Texture* texture) {
    // SDL starts every texture with no user data, so a texture made at a freed one's
    // address has none and gets a new tag. Nothing else in the game uses the field.
    static uintptr_t next = 0;
    if (void* tag = SDL_GetTextureUserData(texture)) return reinterpret_cast<uintptr_t>(tag);
    // Tags start at 1, because a stored 0 would read back as null user data, which means no tag
    // yet.
    const uintptr_t tag = ++next;
    SDL_SetTextureUserData(texture, reinterpret_cast<void*>(tag));
    return tag;
}

SDL_Texture* ScaledCopyCache::Get(const Piece& piece, int w, int h, int flip) {
    if (!renderer_ || !piece.texture || w <= 0 || h <= 0 || piece.w <= 0 || piece.h <= 0) return nullptr;
    const uintptr_t tag = TagOf(piece.texture);
    // Leaves out the drawn size, so the same piece at another size still matches; callers compare
    // w and h themselves.
    auto samePiece = [&](const Entry& e) {
        return e.source == piece.texture && e.tag == tag && e.x == piece.x && e.y == piece.y &&
               e.sw == piece.w && e.sh == piece.h && e.flip == flip;
    };
    for (Entry& e : entries_)
        if (samePiece(e) && e.w == w && e.h == h) {
            e.used = true;
            return e.copy;
        }
    Entry seen{piece.texture, tag, piece.x, piece.y, piece.w, piece.h, w, h, flip, nullptr, false, false};
    // Noted before the budget and motion checks, so a refused request still counts as seen in the
    // next frame.
    seenNow_.push_back(seen);
    const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
    // With the default limits a 1920 x 1080 copy (2073600 pixels) is refused, being over 1843200.
    // Nothing is evicted here to make room.
    if (pixels > maxCopyPixels_ || pixels_ + pixels > maxTotalPixels_) return nullptr;
    // Drawn at another size last frame and not at this one: the size is in motion, and a
    // copy made now would be thrown away next frame.
    bool atThisSize = false, atOtherSize = false;
    // A piece drawn at 100 x 50 last frame and 110 x 55 now sets only atOtherSize and gets null;
    // if it is 110 x 55 again next frame, seen_ holds that size and the copy is made. A piece not
    // seen before leaves both false and is copied at once.
    for (const Entry& e : seen_)
        if (samePiece(e)) (e.w == w && e.h == h ? atThisSize : atOtherSize) = true;
    // Sizes served from a copy never reach seen_, so they are looked up here. An entry of this
    // very size would have returned above.
    for (const Entry& e : entries_)
        if (samePiece(e) && e.usedLastFrame) atOtherSize = true;
    if (atOtherSize && !atThisSize) return nullptr;
    SDL_Texture* copy = Make(piece, w, h, flip);
    if (!copy) return nullptr;
    seen.copy = copy;
    seen.used = true;
    entries_.push_back(seen);
    pixels_ += pixels;
    ++made_;
    return copy;
}

SDL_Texture* ScaledCopyCache::Make(const Piece& piece, int w, int h, int flip) {
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (SDL_QueryTexture(piece.texture, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    SDL_Texture* copy = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return nullptr;
    // Everything the copy touches is put back: the target, its viewport and clip, and the
    // source's modes.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_Rect viewport, clip;
    SDL_RenderGetViewport(renderer_, &viewport);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    SDL_RenderGetClipRect(renderer_, &clip);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(piece.texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(piece.texture, &a);
    SDL_GetTextureBlendMode(piece.texture, &blend);

    bool ok = SDL_SetRenderTarget(renderer_, copy) == 0;
    SDL_SetTextureColorMod(piece.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(piece.texture, 255);
    // Without blending, source pixels and their alpha replace the new target's undefined contents
    // instead of mixing with them.
    SDL_SetTextureBlendMode(piece.texture, SDL_BLENDMODE_NONE);
    const SDL_Rect src{piece.x, piece.y, piece.w, piece.h};
    if (ok)
        ok = (flip ? SDL_RenderCopyEx(renderer_, piece.texture, &src, nullptr, 0.0, nullptr,
                                      static_cast<SDL_RendererFlip>(flip))
                   : SDL_RenderCopy(renderer_, piece.texture, &src, nullptr)) == 0;
    // Runs after a failed draw too, so the caller's state comes back either way.
    SDL_SetTextureColorMod(piece.texture, r, g, b);
    SDL_SetTextureAlphaMod(piece.texture, a);
    SDL_SetTextureBlendMode(piece.texture, blend);
    // The target goes back first, because viewport and clip apply to whichever target is current.
    SDL_SetRenderTarget(renderer_, target);
    SDL_RenderSetViewport(renderer_, &viewport);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    if (!ok) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    return copy;
}

void ScaledCopyCache::EndFrame() {
    for (Entry& e : entries_) {
        if (!e.used && e.copy) {
            SDL_DestroyTexture(e.copy);
            e.copy = nullptr;
            pixels_ -= static_cast<size_t>(e.w) * static_cast<size_t>(e.h);
        }
        // Shifted before used is cleared; a copy made this frame counts as last frame's only from
        // here on.
        e.usedLastFrame = e.used;
        e.used = false;
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.copy; }),
                   entries_.end());
    // Swapping and then clearing reuses the storage of both lists.
    seen_.swap(seenNow_);
    seenNow_.clear();
}

}  // namespace ms
