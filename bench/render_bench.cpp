// Cost of drawing a frame with SDL's software renderer into the 1280x720 off-screen canvas
// (the headless path, which is also what a machine without a GPU runs): 1,000 alpha-
// blended 32x32 sprites over a 200x50-tile level whose tiles come from a cached layer.
// The plain SDL blit loop is measured alongside as the yardstick for ratios.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/render/Camera2D.h"
#include "platform/render/DrawList.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/ImageCache.h"
#include "platform/render/RenderLayerCache.h"

namespace ms {
namespace {

constexpr int kMapW = 200;
constexpr int kMapH = 50;
constexpr float kPpu = 32.f;  // a 32-pixel tile is one world unit

SDL_Surface* MakeImage(int w, int h, uint32_t (*pixel)(int, int, int), int variant) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = pixel(x, y, variant);
    }
    return s;
}

// A round sprite with a soft edge, like most of the game's characters and effects.
uint32_t Blob(int x, int y, int variant) {
    const float dx = x - 15.5f, dy = y - 15.5f;
    const float d = std::sqrt(dx * dx + dy * dy);
    const float a = d < 13.f ? 1.f : (d < 15.f ? (15.f - d) / 2.f : 0.f);
    const uint32_t rgb = 0x204060u + 0x301008u * static_cast<uint32_t>(variant);
    return (static_cast<uint32_t>(a * 255.f) << 24) | (rgb & 0xFFFFFFu);
}

// Ground tiles are opaque; grass tufts have transparent gaps at the top.
uint32_t Tile(int x, int y, int variant) {
    if (variant == 2 && y < 10 && (x / 3 + y) % 4 != 0) return 0;
    return 0xFF000000u | (0x553311u + 0x050a03u * static_cast<uint32_t>((x * 3 + y * 5 + variant * 7) % 9));
}

struct Scene {
    std::unique_ptr<GraphicsDevice> device;
    std::unique_ptr<ImageCache> images;
    std::vector<Sprite> blobs;
    std::vector<Sprite> tiles;
    DrawList tileContent;
    std::unique_ptr<RenderLayerCache> layer;
    DrawList frame;
    Camera2D camera;

    Scene() {
        device = GraphicsDevice::CreateHeadless();
        images = std::make_unique<ImageCache>(device->Renderer());
        for (int v = 0; v < 4; ++v) {
            SDL_Surface* s = MakeImage(32, 32, Blob, v);
            blobs.push_back(images->Add("blob" + std::to_string(v), s).WithPixelsPerUnit(kPpu));
            SDL_FreeSurface(s);
            SDL_Surface* t = MakeImage(32, 32, Tile, v);
            tiles.push_back(
                images->Add("tile" + std::to_string(v), t).WithPixelsPerUnit(kPpu).WithPivot({0, 0}));
            SDL_FreeSurface(t);
        }
        AddLevel(tileContent);
        DrawList content;
        AddLevel(content);
        RenderLayerCache::Options o;
        o.pixelsPerUnit = kPpu;
        layer = std::make_unique<RenderLayerCache>(device->Renderer(), std::move(content),
                                                   DrawRect{0, 0, kMapW, kMapH}, o);
        camera.orthographicSize = kCanvasHeight / (2.f * kPpu);
        camera.position = {100.f, 11.25f};  // the bottom of the level: ground, platforms, sky
        // As at level load: the chunks around the start are ready before the first frame.
        frame.Clear();
        layer->Draw(frame, camera.View(), {});
        frame.Clear();
    }

    // Ground with pits along the bottom, floating platforms, walls: about a third of the
    // 10,000 cells hold a tile.
    static bool Solid(int c, int r) {
        if (r < 6) return (c % 23) < 19 || r < 2;
        if (r % 7 == 3) return (c * 5 + r) % 17 < 6;
        return (c % 41) == 0;
    }
    void AddLevel(DrawList& list) const {
        for (int r = 0; r < kMapH; ++r)
            for (int c = 0; c < kMapW; ++c) {
                if (!Solid(c, r)) continue;
                SpriteDraw d;
                d.position = {static_cast<float>(c), static_cast<float>(r)};
                d.blend = BlendMode::Alpha;
                const bool top = !Solid(c, r + 1);
                list.DrawSprite(tiles[top ? 2 : static_cast<size_t>((c + r) % 2)], d);
            }
    }

    void AddSprites(int count, bool flipHalf, bool rotate) {
        const DrawRect view = camera.VisibleRect();
        for (int i = 0; i < count; ++i) {
            SpriteDraw d;
            d.position = {view.x + 0.5f + static_cast<float>((i * 37) % 1248) / kPpu,
                          view.y + 0.5f + static_cast<float>((i * 53) % 688) / kPpu};
            d.flipX = flipHalf && (i % 2 == 1);
            d.rotation = rotate ? static_cast<float>(i * 7 % 360) : 0.f;
            d.key = {1, i % 5};
            frame.DrawSprite(blobs[static_cast<size_t>(i) % blobs.size()], d);
        }
    }
    void Draw() {
        frame.Flush(device->Renderer(), device->WorldView(camera));
        device->EndWorld();
        device->Present();
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_Frame_1000Sprites_CachedTileLayer(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        s.device->BeginFrame(Color::FromRGBA8(90, 140, 200));
        s.frame.Clear();
        s.layer->Draw(s.frame, s.device->WorldView(s.camera), {0, 0});
        s.AddSprites(1000, false, false);
        s.Draw();
    }
    state.counters["chunks"] = s.layer->ResidentCount();
    state.counters["rasterised"] = s.layer->RasterisedCount();
    state.counters["drawn"] = s.frame.LastDrawnCount();
}
BENCHMARK(BM_Frame_1000Sprites_CachedTileLayer)->Unit(benchmark::kMillisecond);

// The same while the camera runs along the level at 15 units a second (a dash), from one
// end to the other and back to the start: includes rasterising the chunks that come into
// view (a column of 512-pixel chunks every 16 units) and dropping those left behind.
void BM_Frame_1000Sprites_CachedTileLayer_Scrolling(benchmark::State& state) {
    Scene& s = TheScene();
    static float x = 20.f;  // carries on across repetitions, so new ground keeps coming
    const int before = s.layer->RasterisedCount();
    for (auto _ : state) {
        s.camera.position = {x, 11.25f};
        x = x + 0.25f > 180.f ? 20.f : x + 0.25f;
        s.device->BeginFrame(Color::FromRGBA8(90, 140, 200));
        s.frame.Clear();
        s.layer->Draw(s.frame, s.device->WorldView(s.camera), {0, 0});
        s.AddSprites(1000, false, false);
        s.Draw();
    }
    s.camera.position = {100.f, 11.25f};
    state.counters["rasterised/frame"] =
        static_cast<double>(s.layer->RasterisedCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Frame_1000Sprites_CachedTileLayer_Scrolling)->Unit(benchmark::kMillisecond);

void BM_Frame_1000Sprites_TileByTile(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        s.device->BeginFrame(Color::FromRGBA8(90, 140, 200));
        s.frame.Clear();
        s.AddLevel(s.frame);
        s.AddSprites(1000, false, false);
        s.Draw();
    }
}
BENCHMARK(BM_Frame_1000Sprites_TileByTile)->Unit(benchmark::kMillisecond);

void BM_CachedTileLayerOnly(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        s.device->BeginFrame(Color::FromRGBA8(90, 140, 200));
        s.frame.Clear();
        s.layer->Draw(s.frame, s.device->WorldView(s.camera), {0, 0});
        s.Draw();
    }
    state.counters["rasterised"] = s.layer->RasterisedCount();
    state.counters["spans"] = s.frame.LastDrawnCount();
}
BENCHMARK(BM_CachedTileLayerOnly)->Unit(benchmark::kMillisecond);

// The tile layer without the cache: all 10,000 tiles submitted, sorted and culled each
// frame, the 300-odd in view drawn one by one.
void BM_TileByTileOnly(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        s.device->BeginFrame(Color::FromRGBA8(90, 140, 200));
        s.frame.Clear();
        s.AddLevel(s.frame);
        s.Draw();
    }
    state.counters["tiles drawn"] = s.frame.LastDrawnCount();
}
BENCHMARK(BM_TileByTileOnly)->Unit(benchmark::kMillisecond);

// An empty frame: clearing the canvas and presenting it.
void BM_EmptyFrame(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        s.device->BeginFrame(Color::FromRGBA8(90, 140, 200));
        s.frame.Clear();
        s.Draw();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

// One 512x512 chunk rasterised from the 10,000-tile layer: what a frame pays when a
// chunk comes into view that was not prepared ahead.
void BM_RasteriseChunk(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        state.PauseTiming();
        DrawList content;
        s.AddLevel(content);
        RenderLayerCache::Options o;
        o.pixelsPerUnit = kPpu;
        o.maxResidentChunks = 4;
        RenderLayerCache cache(s.device->Renderer(), std::move(content), DrawRect{0, 0, kMapW, kMapH}, o);
        state.ResumeTiming();
        cache.BuildAll();  // freeing the cache afterwards is timed too: a few microseconds
    }
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_RasteriseChunk)->Unit(benchmark::kMillisecond);

void BM_Sprites(benchmark::State& state) {
    Scene& s = TheScene();
    const bool flip = state.range(1) == 1, rotate = state.range(1) == 2;
    for (auto _ : state) {
        s.device->BeginFrame(Color::FromRGBA8(90, 140, 200));
        s.frame.Clear();
        s.AddSprites(static_cast<int>(state.range(0)), flip, rotate);
        s.Draw();
    }
}
// Second argument: 0 plain, 1 every other sprite flipped, 2 all rotated.
BENCHMARK(BM_Sprites)->Args({1000, 0})->Args({1000, 1})->Args({100, 2})->Unit(benchmark::kMillisecond);

// Yardstick: SDL's own blit loop for the same 1,000 sprites, no sorting, no culling.
void BM_RawSdlCopy_1000Sprites(benchmark::State& state) {
    Scene& s = TheScene();
    SDL_Renderer* r = s.device->Renderer();
    for (auto _ : state) {
        s.device->BeginFrame(Color::FromRGBA8(90, 140, 200));
        for (int i = 0; i < 1000; ++i) {
            const Sprite& b = s.blobs[static_cast<size_t>(i) % s.blobs.size()];
            SDL_Rect src{b.x, b.y, b.w, b.h};
            SDL_Rect dst{(i * 37) % 1248, (i * 53) % 688, 32, 32};
            SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_BLEND);
            SDL_RenderCopy(r, b.texture, &src, &dst);
        }
        s.device->Present();
    }
}
BENCHMARK(BM_RawSdlCopy_1000Sprites)->Unit(benchmark::kMillisecond);

// A full-screen picture drawn 1.3 times its size, centred, so that it reaches past every
// edge of the canvas (the game's skill tint behind the camera is such a picture). The
// argument is its tint's alpha: 255 drawn opaque, 128 blended, 0 fully transparent.
// Yardstick: SDL's own copy of it, which scales the whole picture into a temporary one of
// the drawn size every frame; the draw list draws from a scaled copy kept between frames,
// or, without one, cuts the copy at the canvas edge.
uint32_t Backdrop(int x, int y, int) {
    return 0xFF000000u | static_cast<uint32_t>(x * 255 / 1280) << 16 |
           static_cast<uint32_t>(y * 255 / 720) << 8 | 0x40u;
}

const Sprite& BackdropSprite() {
    static const Sprite sprite = [] {
        SDL_Surface* s = MakeImage(kCanvasWidth, kCanvasHeight, Backdrop, 0);
        Sprite sp = TheScene().images->Add("backdrop", s);
        SDL_FreeSurface(s);
        return sp;
    }();
    return sprite;
}

constexpr SDL_Rect kBackdropRect{-192, -108, 1664, 936};

void ScaledBackdrop(benchmark::State& state, int mode) {
    Scene& s = TheScene();
    const Sprite& b = BackdropSprite();
    const auto alpha = static_cast<Uint8>(state.range(0));
    const BlendMode blend = alpha == 255 ? BlendMode::Opaque : BlendMode::Alpha;
    DrawList canvas(DrawSpace::Canvas);
    if (mode == 1) canvas.SetScaledCopies(s.device->ScaledCopies());
    for (auto _ : state) {
        s.device->BeginFrame(Color::FromRGBA8(90, 140, 200));
        if (mode == 0) {
            SDL_Rect src{b.x, b.y, b.w, b.h};
            SDL_SetTextureAlphaMod(b.texture, alpha);
            SDL_SetTextureBlendMode(b.texture, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderCopy(s.device->Renderer(), b.texture, &src, &kBackdropRect);
        } else {
            canvas.Clear();
            canvas.DrawSpriteRect(b,
                                  {static_cast<float>(kBackdropRect.x), static_cast<float>(kBackdropRect.y),
                                   static_cast<float>(kBackdropRect.w), static_cast<float>(kBackdropRect.h)},
                                  Color(1, 1, 1, alpha / 255.f), {}, blend);
            canvas.Flush(s.device->Renderer(), GraphicsDevice::CanvasView());
        }
        s.device->Present();
    }
}
void BM_ScaledBackdrop_RawSdlCopy(benchmark::State& state) {
    ScaledBackdrop(state, 0);
}
void BM_ScaledBackdrop_DrawList(benchmark::State& state) {
    ScaledBackdrop(state, 1);
}
void BM_ScaledBackdrop_DrawListCut(benchmark::State& state) {
    ScaledBackdrop(state, 2);
}
BENCHMARK(BM_ScaledBackdrop_RawSdlCopy)->Arg(255)->Arg(128)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaledBackdrop_DrawList)->Arg(255)->Arg(128)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaledBackdrop_DrawListCut)->Arg(255)->Arg(128)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ms
