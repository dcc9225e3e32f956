/*
 * Covers the way from an image file to pixels on the canvas: ImageCache turns a path and an asked
 * size into a Sprite, and TextureAtlas packs the pixels into shared pages. The cache tests write
 * small files into a temporary folder, call Get, and then check the sprite's size and place or
 * draw it one pixel per unit and read the canvas back. Files that cannot be loaded must still give
 * a drawable sprite, with one warning. The atlas tests skip the cache and add surfaces directly,
 * with small pages, so that borders, page changes and oversized images can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/log/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/ImageCache.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/render/TextureAtlas.h"

namespace ms {
namespace {

using test::At;
using test::Rgb;

class ImageCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        device = GraphicsDevice::CreateHeadless();
        ASSERT_NE(device, nullptr);
        images = std::make_unique<ImageCache>(device->Renderer());
    }
    // The cache holds textures made with the device's renderer, so it is released before the
    // device.
    void TearDown() override { images.reset(); }

    // Draws `sprite` one pixel per unit with its top-left corner at canvas (100, 100).
    PixelImage DrawAtOneToOne(const Sprite& sprite) {
        DrawList ui(DrawSpace::Canvas);
        ui.DrawSpriteRect(sprite, {100, 100, static_cast<float>(sprite.w), static_cast<float>(sprite.h)},
                          Color::White(), {});
        // BeginFrame clears the canvas, so the queued sprite is flushed after it; pixels the
        // sprite does not cover stay black.
        device->BeginFrame(Color::Black());
        ui.Flush(device->Renderer(), GraphicsDevice::CanvasView());
        return device->ReadCanvas();
    }
    std::string WriteFile(const std::string& name, const std::string& text) {
        const std::string path = dir.File(name);
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // its path is returned. Binary mode keeps the bytes as given.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    test::TempDir dir;
    std::unique_ptr<GraphicsDevice> device;
    std::unique_ptr<ImageCache> images;
};

// 40x20 drawing: left square red, right square blue.
const char* kHalvesSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\" viewBox=\"0 0 40 20\">"
    "<rect x=\"0\" y=\"0\" width=\"20\" height=\"20\" fill=\"#ff0000\"/>"
    "<rect x=\"20\" y=\"0\" width=\"20\" height=\"20\" fill=\"#0000ff\"/></svg>";

TEST_F(ImageCacheTest, SvgIsRasterisedAtTheAskedSize) {
    const std::string path = WriteFile("halves.svg", kHalvesSvg);
    struct Case {
        int askW, askH, w, h;
    };
    // A zero side is worked out from the other through the 40x20 shape: 160 wide gives 160 * 20 /
    // 40 = 80 high, and 10 high gives 20 wide.
    const Case cases[] = {
        {0, 0, 40, 20},  // the drawing's own size
        {80, 40, 80, 40},
        {160, 0, 160, 80},  // height from the aspect ratio
        {0, 10, 20, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.askW) + "x" + std::to_string(c.askH));
        const Sprite s = images->Get(path, c.askW, c.askH);
        EXPECT_FALSE(s.placeholder);
        EXPECT_EQ(s.w, c.w);
        EXPECT_EQ(s.h, c.h);
    }
    // The drawing itself is scaled, not a bigger canvas around it.
    const Sprite big = images->Get(path, 160, 80);
    const PixelImage img = DrawAtOneToOne(big);
    EXPECT_EQ(At(img, 100 + 5, 100 + 40), (Rgb{255, 0, 0}));
    // At four times the size the colours meet at x = 80. Had the drawing stayed 40 wide on a
    // larger canvas, this pixel would be empty. The probes keep 5 pixels away from the seam, where
    // colours may blend.
    EXPECT_EQ(At(img, 100 + 75, 100 + 40), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(img, 100 + 85, 100 + 40), (Rgb{0, 0, 255}));
    EXPECT_EQ(At(img, 100 + 155, 100 + 75), (Rgb{0, 0, 255}));
    // The sprite covers columns 100 to 259, so this is the first one past its right edge.
    EXPECT_EQ(At(img, 100 + 160, 100 + 40), (Rgb{0, 0, 0}));
}

TEST_F(ImageCacheTest, EachPathAndSizeIsLoadedOnce) {
    const std::string svg = WriteFile("halves.svg", kHalvesSvg);
    test::SurfacePtr png = test::SolidImage(12, 7, 0xFF336699u);
    const std::string pngPath = dir.SavePng("solid.png", png.get());

    const Sprite a = images->Get(svg, 80, 40);
    const Sprite b = images->Get(svg, 80, 40);
    const Sprite c = images->Get(svg, 40, 20);
    const Sprite p1 = images->Get(pngPath);
    const Sprite p2 = images->Get(pngPath, 50, 50);  // a PNG keeps its own size
    // Five calls make three entries: the SVG at 80x40, the SVG at 40x20, and the PNG, for which
    // the asked size makes no difference.
    EXPECT_EQ(images->EntryCount(), 3u);
    EXPECT_EQ(a.texture, b.texture);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    // Both sizes of the drawing sit on the same page, so they must differ in at least one
    // coordinate.
    EXPECT_FALSE(c.x == a.x && c.y == a.y);
    EXPECT_EQ(p1.w, 12);
    EXPECT_EQ(p1.h, 7);
    EXPECT_EQ(p2.x, p1.x);
    // Everything small shares one atlas page, so it draws in one batch.
    EXPECT_EQ(a.texture, p1.texture);
    EXPECT_EQ(images->Atlas().PageCount(), 1);
    EXPECT_EQ(At(DrawAtOneToOne(p1), 105, 103), (Rgb{0x33, 0x66, 0x99}));
}

TEST_F(ImageCacheTest, MissingOrBrokenImageWarnsOnceAndDrawsAMagentaPlaceholder) {
    const std::string broken = WriteFile("broken.png", "this is not a png");
    const std::string badSvg = WriteFile("broken.svg", "<svg");
    const std::string notSvg = WriteFile("text.svg", "plain words");
    // Two files that do not exist, then a PNG, a cut-off SVG and plain text that exist but cannot
    // be decoded: each must end in the same placeholder.
    for (const std::string& path :
         {dir.File("missing.png"), dir.File("missing.svg"), broken, badSvg, notSvg}) {
        SCOPED_TRACE(path);
        // A new capture for each path, so the counts below belong to that path alone.
        LogCapture log;
        Log::SetQuiet(true);
        const Sprite first = images->Get(path, 24, 24);
        // The failure is remembered: asking again returns the placeholder without a second
        // warning.
        const Sprite again = images->Get(path, 24, 24);
        Log::SetQuiet(false);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_EQ(log.CountContaining(path), 1);
        EXPECT_TRUE(first.placeholder);
        EXPECT_TRUE(again.placeholder);
        // A placeholder is still a valid sprite, so callers can draw it without a special case.
        ASSERT_TRUE(first.IsValid());
        const PixelImage img = DrawAtOneToOne(first);
        EXPECT_EQ(At(img, 101, 101), (Rgb{255, 0, 255}));
        EXPECT_EQ(At(img, 112, 112), (Rgb{255, 0, 255}));
    }
}

TEST(TextureAtlas, BordersRepeatTheEdgePixelsSoScaledSpritesDoNotBleed) {
    auto device = GraphicsDevice::CreateHeadless();
    ASSERT_NE(device, nullptr);
    // Pages of 256 pixels with a border of 1 around each image.
    TextureAtlas atlas(device->Renderer(), 256, 1);
    // Two neighbours in the page: a red/green image and a white one right after it.
    test::SurfacePtr two =
        test::MakeImage(4, 4, [](int x, int) { return x < 2 ? 0xFFFF0000u : 0xFF00FF00u; });
    test::SurfacePtr white = test::SolidImage(4, 4, 0xFFFFFFFFu);
    const auto a = atlas.Add(two.get(), "two");
    const auto b = atlas.Add(white.get(), "white");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->texture, b->texture);
    // With the first image at x, its pixels end at x + 3, its border is x + 4, the neighbour's
    // border is x + 5, and the neighbour starts at x + 6.
    EXPECT_EQ(b->x - a->x, 6);  // 4 pixels plus one border pixel on each side

    // Draw the image together with its border: the border must repeat the edge colours.
    Sprite s;
    s.texture = a->texture;
    s.textureWidth = a->textureWidth;
    s.textureHeight = a->textureHeight;
    // Starting one pixel early and taking 6 instead of 4 brings the border ring into view: column
    // 0 and column 5 are border, 1 to 4 are the image.
    s.x = a->x - 1;
    s.y = a->y - 1;
    s.w = 6;
    s.h = 6;
    DrawList ui(DrawSpace::Canvas);
    ui.DrawSpriteRect(s, {0, 0, 6, 6}, Color::White(), {});
    device->BeginFrame(Color::Black());
    ui.Flush(device->Renderer(), GraphicsDevice::CanvasView());
    const PixelImage img = device->ReadCanvas();
    // Runs over all six rows, so the corners of the border are checked too.
    for (int y = 0; y < 6; ++y) {
        EXPECT_EQ(At(img, 0, y), (Rgb{255, 0, 0})) << y;
        EXPECT_EQ(At(img, 5, y), (Rgb{0, 255, 0})) << y;
    }
    // Row 0 is the top border above image column 1, which is red; the next check is the bottom
    // border below image column 2, which is green.
    EXPECT_EQ(At(img, 2, 0), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(img, 3, 5), (Rgb{0, 255, 0}));
}

TEST(TextureAtlas, FullPagesOpenNewOnesAndOversizedImagesGetTheirOwn) {
    auto device = GraphicsDevice::CreateHeadless();
    ASSERT_NE(device, nullptr);
    TextureAtlas atlas(device->Renderer(), 64, 1);
    test::SurfacePtr tile = test::SolidImage(30, 30, 0xFF808080u);  // 32x32 with its border: 4 per page
    std::vector<AtlasRegion> regions;
    for (int i = 0; i < 9; ++i) {
        auto r = atlas.Add(tile.get(), "tile");
        ASSERT_TRUE(r);
        regions.push_back(*r);
    }
    // Four tiles fill a page, so nine need 4 + 4 + 1; index 3 is the last on the first page and
    // index 4 opens the second.
    EXPECT_EQ(atlas.PageCount(), 3);
    EXPECT_EQ(regions[0].texture, regions[3].texture);
    EXPECT_NE(regions[3].texture, regions[4].texture);
    for (size_t i = 0; i < regions.size(); ++i)
        for (size_t j = i + 1; j < regions.size(); ++j) {
            if (regions[i].texture != regions[j].texture) continue;
            // One separated axis is enough. The strict comparison also demands a free pixel
            // between images; bordered neighbours start 32 apart, which passes.
            const bool apart = regions[i].x + 30 < regions[j].x || regions[j].x + 30 < regions[i].x ||
                               regions[i].y + 30 < regions[j].y || regions[j].y + 30 < regions[i].y;
            EXPECT_TRUE(apart) << i << " overlaps " << j;
        }
    test::SurfacePtr huge = test::SolidImage(100, 20, 0xFF808080u);
    auto big = atlas.Add(huge.get(), "huge");
    ASSERT_TRUE(big);
    // 100 pixels plus a border on both sides, wider than the normal 64-pixel page.
    EXPECT_EQ(big->textureWidth, 102);
    EXPECT_EQ(atlas.PageCount(), 4);
    // The oversized page is not shared: the next small image still goes to a normal page.
    auto after = atlas.Add(tile.get(), "tile");
    ASSERT_TRUE(after);
    // The third page holds a single tile so far, so there is still room on a normal page.
    EXPECT_NE(after->texture, big->texture);
}

}  // namespace
}  // namespace ms
