#include <gtest/gtest.h>

#include <vector>

#include "platform/render/Camera2D.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/ImageCache.h"
#include "platform/render/RenderLayerCache.h"
#include "platform/render/RenderTestSupport.h"

namespace ms {
namespace {

// A 40x20 map of 16-pixel tiles, one world unit each, with its bottom-left corner at
// world (-3, -2), seen by a camera of `ppu` pixels per unit (the cache rasterises at the
// same scale, so a chunk lands 1:1). Some cells are empty; one tile kind is half transparent and one has a
// see-through hole, so blending through the cache is exercised too.
class RenderLayerCacheTest : public ::testing::Test {
  protected:
    static constexpr int kCols = 40;
    static constexpr int kRows = 20;
    static constexpr float kTilePpu = 16.f;

    void SetUp() override {
        device = GraphicsDevice::CreateHeadless();
        ASSERT_NE(device, nullptr);
        images = std::make_unique<ImageCache>(device->Renderer());
        const std::function<uint32_t(int, int)> kinds[] = {
            [](int x, int y) {
                return 0xFF000000u | (static_cast<uint32_t>(x * 16) << 16) | (y * 16u) << 8 | 0x20u;
            },
            [](int x, int y) { return ((x / 4 + y / 4) % 2) ? 0xFFE0C040u : 0xFF403020u; },
            [](int x, int y) { return 0x80FF00FFu + ((x + y) % 3 == 0 ? 0x00001100u : 0u); },
            [](int x, int y) { return (x > 4 && x < 11 && y > 4 && y < 11) ? 0x00000000u : 0xFF2060A0u; },
        };
        for (int k = 0; k < 4; ++k) {
            test::SurfacePtr s = test::MakeImage(16, 16, kinds[k]);
            tiles.push_back(images->Add("tile" + std::to_string(k), s.get())
                                .WithPixelsPerUnit(kTilePpu)
                                .WithPivot({0, 0}));
        }
        SetPixelsPerUnit(16.f);
    }
    void SetPixelsPerUnit(float ppu) {
        viewPpu = ppu;
        camera.orthographicSize = kCanvasHeight / (2.f * ppu);
    }
    void TearDown() override { images.reset(); }

    // Tile kind at a cell, or -1 for an empty cell.
    static int KindAt(int col, int row) {
        const int v = (col * 7 + row * 13 + col * row) % 11;
        return v < 4 ? v : (v < 8 ? (col + row) % 4 : -1);
    }
    void AddTiles(DrawList& list, SortKey key) const {
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) {
                const int k = KindAt(c, r);
                if (k < 0) continue;
                SpriteDraw d;
                d.position = {-3.f + c, -2.f + r};
                d.key = key;
                list.DrawSprite(tiles[static_cast<size_t>(k)], d);
            }
    }
    std::unique_ptr<RenderLayerCache> MakeCache(int chunk, int maxResident) const {
        DrawList content;
        AddTiles(content, {});
        RenderLayerCache::Options o;
        o.pixelsPerUnit = viewPpu;
        o.chunkSize = chunk;
        o.maxResidentChunks = maxResident;
        return std::make_unique<RenderLayerCache>(device->Renderer(), std::move(content),
                                                  DrawRect{-3.f, -2.f, kCols, kRows}, o);
    }
    // The layer between a background sprite and a foreground sprite, drawn through `camera`.
    PixelImage Frame(RenderLayerCache* cache) {
        DrawList frame;
        SpriteDraw back;
        back.position = camera.position;
        back.scale = {100, 100};
        back.key = {0, -1};
        back.tint = Color{0.2f, 0.4f, 0.3f, 1.f};
        frame.DrawSprite(tiles[1], back);
        if (cache)
            cache->Draw(frame, camera.View(), {0, 0});
        else
            AddTiles(frame, {0, 0});
        SpriteDraw front;
        front.position = camera.position;
        front.key = {0, 1};
        frame.DrawSprite(tiles[0], front);
        device->BeginFrame(Color::FromRGBA8(30, 60, 90));
        frame.Flush(device->Renderer(), camera.View());
        device->EndWorld();
        return device->ReadCanvas();
    }
    static int Mismatches(const PixelImage& a, const PixelImage& b, int tolerance) {
        int n = 0;
        for (size_t i = 0; i < a.argb.size(); ++i)
            n += !test::Near(test::ToRgb(a.argb[i]), test::ToRgb(b.argb[i]), tolerance);
        return n;
    }

    std::unique_ptr<GraphicsDevice> device;
    std::unique_ptr<ImageCache> images;
    std::vector<Sprite> tiles;
    Camera2D camera;
    float viewPpu = 16.f;
};

TEST_F(RenderLayerCacheTest, CachedLayerLooksLikeDrawingTileByTile) {
    struct Case {
        float ppu;
        int chunk;
        Vec2 position;
    };
    const Case cases[] = {
        {16, 64, {17.f, 8.f}},               // the whole map in view
        {16, 64, {-40.f, 8.f}},              // none of it
        {32, 128, {-3.f + 1.f / 32, -2.f}},  // its bottom-left corner, one pixel off the grid
        {32, 128, {30.5f, 15.25f}},          // its top-right corner, chunk edges across the view
        {64, 256, {10.f + 3.f / 64, 6.5f}},  // tiles scaled up four times
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ppu) + " at " + std::to_string(c.position.x) + "," +
                     std::to_string(c.position.y));
        SetPixelsPerUnit(c.ppu);
        camera.position = c.position;
        auto cache = MakeCache(c.chunk, 1000);
        const PixelImage direct = Frame(nullptr);
        const PixelImage cached = Frame(cache.get());
        // Half-transparent pixels go through 8-bit coverage twice: allow rounding.
        EXPECT_EQ(Mismatches(direct, cached, 2), 0);
    }
}

TEST_F(RenderLayerCacheTest, FarChunksAreDroppedAndComeBackTheSame) {
    SetPixelsPerUnit(64.f);  // the map is 2560x1280 pixels: 10x5 chunks, about 20 in view
    auto cache = MakeCache(256, 30);
    EXPECT_EQ(cache->ChunkCount(), 50);
    camera.position = {0.f, 3.f};
    const PixelImage before = Frame(cache.get());
    const int first = cache->RasterisedCount();
    EXPECT_LE(cache->ResidentCount(), 30);

    camera.position = {30.f, 12.f};  // far enough that the first chunks go
    Frame(cache.get());
    EXPECT_LE(cache->ResidentCount(), 30);

    camera.position = {0.f, 3.f};
    const int beforeReturn = cache->RasterisedCount();
    const PixelImage after = Frame(cache.get());
    EXPECT_GT(cache->RasterisedCount(), beforeReturn);  // made again, not kept
    EXPECT_GT(beforeReturn, first);
    EXPECT_EQ(Mismatches(before, after, 0), 0);
    EXPECT_EQ(Mismatches(after, Frame(nullptr), 2), 0);
}

TEST_F(RenderLayerCacheTest, DrawingAgainRasterisesNothingNew) {
    auto cache = MakeCache(128, 100);
    EXPECT_EQ(cache->BuildAll(), cache->ChunkCount());
    const int built = cache->RasterisedCount();
    for (float x : {0.f, 5.f, 20.f}) {
        camera.position = {x, 8.f};
        Frame(cache.get());
    }
    EXPECT_EQ(cache->RasterisedCount(), built);
}

}  // namespace
}  // namespace ms
