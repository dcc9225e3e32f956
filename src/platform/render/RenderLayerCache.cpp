/*
 * Splits a layer into a grid of pixel chunks, renders each to a texture when it is first needed,
 * and adds those textures to a frame as sprites. Draw turns the view into a range of chunks, calls
 * Rasterise on those not built, adds their spans, builds at most one neighbour ahead and ends with
 * EvictBeyondLimit. Rasterise fills the shared buffer pixels_, which FindSpans then reads. A
 * chunk's built flag, not its texture, decides whether it needs work, and lastSeen against frame_
 * decides what may go.
 */
#include "platform/render/RenderLayerCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Log.h"

namespace ms {

RenderLayerCache::RenderLayerCache(SDL_Renderer* renderer, DrawList content, DrawRect bounds, Options options)
    : renderer_(renderer), content_(std::move(content)), bounds_(bounds), options_(options) {
    // Written as a negated test so that NaN falls back to 32 as well as zero and negative values.
    if (!(options_.pixelsPerUnit > 0.f)) options_.pixelsPerUnit = 32.f;
    if (options_.chunkSize < 16) options_.chunkSize = 16;
    if (options_.maxResidentChunks < 1) options_.maxResidentChunks = 1;
    if (options_.cellSize < 4) options_.cellSize = 4;
    // The small subtraction keeps float noise from adding a pixel: 512.0004 becomes 512, not 513.
    // Empty or negative bounds give 0, hence no chunks.
    const int totalW = std::max(0, static_cast<int>(std::ceil(bounds_.w * options_.pixelsPerUnit - 1e-3f)));
    const int totalH = std::max(0, static_cast<int>(std::ceil(bounds_.h * options_.pixelsPerUnit - 1e-3f)));
    // Rounds up so a partial chunk gets its own column: 1100 pixels with chunks of 512 make 3
    // columns, the last only 76 wide.
    columns_ = (totalW + options_.chunkSize - 1) / options_.chunkSize;
    rows_ = (totalH + options_.chunkSize - 1) / options_.chunkSize;
    chunks_.resize(static_cast<size_t>(columns_) * rows_);
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            Chunk& ch = chunks_[static_cast<size_t>(r) * columns_ + c];
            ch.px = c * options_.chunkSize;
            ch.py = r * options_.chunkSize;
            ch.w = std::min(options_.chunkSize, totalW - ch.px);
            ch.h = std::min(options_.chunkSize, totalH - ch.py);
        }
    }
}

RenderLayerCache::~RenderLayerCache() {
    for (Chunk& c : chunks_) Release(c);
}

void RenderLayerCache::Release(Chunk& chunk) {
    if (chunk.texture) SDL_DestroyTexture(chunk.texture);
    chunk.texture = nullptr;
    chunk.built = false;
    chunk.spans.clear();
}

// Counts built chunks, including those without a texture because they were empty or failed, so
// these use up the limit too.
int RenderLayerCache::ResidentCount() const {
    int n = 0;
    for (const Chunk& c : chunks_) n += c.built ? 1 : 0;
    return n;
}

void RenderLayerCache::Rasterise(Chunk& chunk) {
    // Set before anything can fail, so a chunk that cannot be made is not tried and logged again
    // on each draw; it gets another chance after eviction.
    chunk.built = true;
    chunk.spans.clear();
    ++rasterised_;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_Texture* target =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, chunk.w, chunk.h);
    if (!target) {
        Log::Error(std::string("RenderLayerCache: cannot make a chunk texture: ") + SDL_GetError());
        return;
    }
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    const float ppu = options_.pixelsPerUnit;
    const float top = bounds_.y + bounds_.h;
    // Sends the chunk's top-left corner to pixel (0, 0), with y flipped. At 32 pixels per unit, a
    // left bound of -10 and px 512, world x 6 gives 192 + 320 - 512 = 0.
    const ViewTransform view{ppu, -ppu, -bounds_.x * ppu - chunk.px, top * ppu - chunk.py};
    content_.Flush(renderer_, view);
    pixels_.assign(static_cast<size_t>(chunk.w) * chunk.h, 0u);
    // Reads from the current target, so it has to come before the previous one is restored.
    const bool read =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), chunk.w * 4) == 0;
    SDL_SetRenderTarget(renderer_, previous);
    SDL_DestroyTexture(target);
    if (!read) {
        Log::Error(std::string("RenderLayerCache: cannot read a chunk back: ") + SDL_GetError());
        return;
    }

    // Blending onto a transparent chunk leaves colours multiplied by their coverage; divide
    // it out so the chunk can be blended over the world like the content itself.
    for (uint32_t& p : pixels_) {
        const uint32_t a = p >> 24;
        if (a == 255) continue;
        if (a == 0) {
            p = 0;
            continue;
        }
        // Rounded division, capped at 255: with coverage 128 a stored 64 becomes (16320 + 64) /
        // 128 = 128. Coverage 0 was handled above, so the divisor is never zero.
        auto un = [a](uint32_t c) { return std::min<uint32_t>(255u, (c * 255u + a / 2u) / a); };
        p = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
    }
    FindSpans(chunk);
    if (chunk.spans.empty()) return;  // nothing here: no texture at all
    chunk.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, chunk.w, chunk.h);
    if (!chunk.texture) {
        Log::Error(std::string("RenderLayerCache: cannot make a chunk texture: ") + SDL_GetError());
        chunk.spans.clear();
        return;
    }
    SDL_UpdateTexture(chunk.texture, nullptr, pixels_.data(), chunk.w * 4);
    SDL_SetTextureBlendMode(chunk.texture, SDL_BLENDMODE_BLEND);
}

void RenderLayerCache::FindSpans(Chunk& chunk) {
    enum : uint8_t { kEmpty = 0, kOpaque = 1, kMixed = 2 };
    const int cell = options_.cellSize;
    const int cols = (chunk.w + cell - 1) / cell, rows = (chunk.h + cell - 1) / cell;
    cellKinds_.assign(static_cast<size_t>(cols) * rows, kEmpty);
    for (int y = 0; y < chunk.h; ++y) {
        const uint32_t* row = pixels_.data() + static_cast<size_t>(y) * chunk.w;
        uint8_t* kinds = cellKinds_.data() + static_cast<size_t>(y / cell) * cols;
        for (int c = 0; c < cols; ++c) {
            const int x0 = c * cell, x1 = std::min(chunk.w, x0 + cell);
            bool any = false, all = true;
            for (int x = x0; x < x1; ++x) {
                const uint32_t a = row[x] >> 24;
                any |= a != 0;
                all &= a == 255;
            }
            const uint8_t seen = any ? (all ? kOpaque : kMixed) : kEmpty;
            uint8_t& k = kinds[c];
            // The first pixel row of a cell sets its kind; later rows can only keep it or turn it
            // to mixed, and mixed never changes back.
            if (y % cell == 0) {
                k = seen;
            } else if (k != seen) {
                k = kMixed;  // rows of one cell disagree
            }
        }
    }
    // Runs of equal cells along each row of cells, joined with the identical run above.
    for (int r = 0; r < rows; ++r) {
        const uint8_t* kinds = cellKinds_.data() + static_cast<size_t>(r) * cols;
        for (int c = 0; c < cols;) {
            const uint8_t k = kinds[c];
            int end = c + 1;
            while (end < cols && kinds[end] == k) ++end;
            if (k != kEmpty) {
                Span span;
                span.x = c * cell;
                span.w = std::min(chunk.w, end * cell) - span.x;
                span.y = r * cell;
                span.h = std::min(chunk.h, (r + 1) * cell) - span.y;
                span.opaque = k == kOpaque;
                bool joined = false;
                // Grows a span downwards only if it ends exactly where this one starts and matches
                // in x, width and kind. With cells of 32, two stacked opaque runs become one span
                // 64 high.
                for (Span& above : chunk.spans) {
                    if (above.x == span.x && above.w == span.w && above.opaque == span.opaque &&
                        above.y + above.h == span.y) {
                        above.h += span.h;
                        joined = true;
                        break;
                    }
                }
                if (!joined) chunk.spans.push_back(span);
            }
            c = end;
        }
    }
}

void RenderLayerCache::EvictBeyondLimit() {
    int resident = ResidentCount();
    while (resident > options_.maxResidentChunks) {
        Chunk* oldest = nullptr;
        // Chunks seen in this Draw are not candidates, since sprites just added to the frame refer
        // to their textures.
        for (Chunk& c : chunks_)
            if (c.built && c.lastSeen < frame_ && (!oldest || c.lastSeen < oldest->lastSeen)) oldest = &c;
        // Every chunk still built was seen in this Draw, so the limit gives way to a complete
        // picture; the warning is logged once per cache.
        if (!oldest) {
            if (!warnedOverBudget_) {
                warnedOverBudget_ = true;
                Log::Warning("RenderLayerCache: the view needs " + std::to_string(resident) +
                             " chunks, more than the limit of " + std::to_string(options_.maxResidentChunks));
            }
            return;
        }
        Release(*oldest);
        --resident;
    }
}

int RenderLayerCache::BuildAll() {
    int resident = ResidentCount();
    for (Chunk& c : chunks_) {
        // Stops at the limit, so that filling the cache evicts nothing. Chunks are taken row by
        // row from the top-left, wherever the view will start.
        if (resident >= options_.maxResidentChunks) break;
        if (!c.built) {
            Rasterise(c);
            ++resident;
        }
    }
    return resident;
}

void RenderLayerCache::Draw(DrawList& frame, const ViewTransform& view, SortKey key, Color tint) {
    // Advanced first, so it is at least 1 below: chunks with lastSeen 0 count as older, and frame_
    // - 1 cannot wrap.
    ++frame_;
    if (chunks_.empty()) return;
    // A world view flips y, so the corners may come back in either order; the min and max below
    // sort them. Neither scale may be zero, because Inverse divides by both.
    const Vec2 a = view.Inverse({0.f, 0.f});
    const Vec2 b = view.Inverse({static_cast<float>(kCanvasWidth), static_cast<float>(kCanvasHeight)});
    const float ppu = options_.pixelsPerUnit;
    const float top = bounds_.y + bounds_.h;
    // The view in layer pixels (x right, y down from the layer's top-left corner).
    const float x0 = (std::min(a.x, b.x) - bounds_.x) * ppu, x1 = (std::max(a.x, b.x) - bounds_.x) * ppu;
    const float y0 = (top - std::max(a.y, b.y)) * ppu, y1 = (top - std::min(a.y, b.y)) * ppu;
    const float size = static_cast<float>(options_.chunkSize);
    // floor, not a plain cast: a view ending at layer pixel -100 gives column -1 and is rejected
    // below, where a cast would give 0 and draw the first column.
    const int c0 = static_cast<int>(std::floor(x0 / size)), c1 = static_cast<int>(std::floor(x1 / size));
    const int r0 = static_cast<int>(std::floor(y0 / size)), r1 = static_cast<int>(std::floor(y1 / size));
    if (c1 < 0 || r1 < 0 || c0 >= columns_ || r0 >= rows_) return;

    const int cc0 = std::max(c0, 0), cc1 = std::min(c1, columns_ - 1);
    const int rr0 = std::max(r0, 0), rr1 = std::min(r1, rows_ - 1);
    for (int r = rr0; r <= rr1; ++r) {
        for (int c = cc0; c <= cc1; ++c) {
            Chunk& ch = chunks_[static_cast<size_t>(r) * columns_ + c];
            if (!ch.built) Rasterise(ch);
            // Marked even when there is no texture, so an empty chunk in view is not evicted and
            // rasterised again on the next draw.
            ch.lastSeen = frame_;
            if (!ch.texture) continue;
            Sprite s;
            s.texture = ch.texture;
            s.textureWidth = ch.w;
            s.textureHeight = ch.h;
            s.pivot = {0.f, 1.f};
            s.pixelsPerUnit = ppu;
            SpriteDraw d;
            d.tint = tint;
            d.key = key;
            for (const Span& span : ch.spans) {
                d.position = {bounds_.x + (ch.px + span.x) / ppu, top - (ch.py + span.y) / ppu};
                d.blend = span.opaque ? BlendMode::Opaque : BlendMode::Alpha;
                frame.DrawSprite(s.Sub(span.x, span.y, span.w, span.h), d);
            }
        }
    }

    // One chunk of the ring around the view, so that scrolling rarely waits for one.
    bool prefetched = false;
    for (int r = std::max(r0 - 1, 0); r <= std::min(r1 + 1, rows_ - 1) && !prefetched; ++r) {
        for (int c = std::max(c0 - 1, 0); c <= std::min(c1 + 1, columns_ - 1) && !prefetched; ++c) {
            Chunk& ch = chunks_[static_cast<size_t>(r) * columns_ + c];
            if (ch.built) continue;
            // Prefetching never pushes anything out: at the limit it is skipped. The break leaves
            // only this row, but the count stays the same, so later rows build nothing either.
            if (ResidentCount() >= options_.maxResidentChunks) break;
            Rasterise(ch);
            ch.lastSeen = frame_ - 1;  // near, not seen: the first to go if room is needed
            prefetched = true;
        }
    }
    EvictBeyondLimit();
}

}  // namespace ms
