#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Camera2D.h"
#include "platform/render/DrawList.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/ImageCache.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/render/ScaledCopyCache.h"

namespace ms {
namespace {

using test::At;
using test::Rgb;

constexpr Rgb kBlack{0, 0, 0};

class DrawListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        device = GraphicsDevice::CreateHeadless();
        ASSERT_NE(device, nullptr);
        images = std::make_unique<ImageCache>(device->Renderer());
        camera = test::PixelCamera();
    }

    // Packs a generated image and returns it as a sprite of one pixel per unit.
    Sprite Image(const std::string& name, int w, int h, const std::function<uint32_t(int, int)>& pixel,
                 Vec2 pivot = {0.5f, 0.5f}) {
        test::SurfacePtr s = test::MakeImage(w, h, pixel);
        return images->Add(name, s.get()).WithPixelsPerUnit(1.f).WithPivot(pivot);
    }
    Sprite Solid(const std::string& name, int w, int h, uint32_t argb) {
        return Image(name, w, h, [argb](int, int) { return argb; });
    }

    PixelImage Render(DrawList& list, Color clear = Color::Black()) {
        device->BeginFrame(clear);
        list.Flush(device->Renderer(), device->WorldView(camera));
        device->EndWorld();
        return device->ReadCanvas();
    }

    std::unique_ptr<GraphicsDevice> device;
    std::unique_ptr<ImageCache> images;
    Camera2D camera;
};

// Quadrants: top-left white, top-right blue, bottom-left green, bottom-right red.
uint32_t Quadrants(int x, int y) {
    const bool right = x >= 8, bottom = y >= 4;
    if (!bottom) return right ? 0xFF0000FFu : 0xFFFFFFFFu;
    return right ? 0xFFFF0000u : 0xFF00FF00u;
}

TEST_F(DrawListTest, TintedFlippedSpriteLandsMirroredAboutItsPivotWithTheTintedColours) {
    // A 16x8 image with its pivot at the bottom-left corner, drawn at world (100, 50): the
    // unflipped image covers canvas x 740..755, y 302..309. Flips mirror about the pivot.
    const Sprite sprite = Image("quadrants", 16, 8, Quadrants, {0.f, 0.f});
    const Color tint{1.f, 0.5f, 0.25f, 1.f};
    auto tinted = [](Rgb c) {
        return Rgb{c.r, static_cast<int>(std::lround(c.g * 0.5)), static_cast<int>(std::lround(c.b * 0.25))};
    };
    const Rgb white{255, 255, 255}, blue{0, 0, 255}, green{0, 255, 0}, red{255, 0, 0};

    struct Case {
        const char* name;
        bool flipX, flipY;
        Vec2 scale;
        int left, top;  // canvas rectangle the image must cover (16x8)
        Rgb topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {"plain", false, false, {1, 1}, 740, 302, white, blue, green, red},
        {"flipX", true, false, {1, 1}, 724, 302, blue, white, red, green},
        {"negative x scale", false, false, {-1, 1}, 724, 302, blue, white, red, green},
        {"flipY", false, true, {1, 1}, 740, 310, green, red, white, blue},
        {"flipX and flipY", true, true, {1, 1}, 724, 310, red, green, blue, white},
        {"flipX undone by negative scale", true, false, {-1, 1}, 740, 302, white, blue, green, red},
    };
    for (bool triangles : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (triangles ? " (triangles)" : " (blitter)"));
            DrawList list;
            list.SetAlwaysTriangles(triangles);
            SpriteDraw d;
            d.position = {100, 50};
            d.flipX = c.flipX;
            d.flipY = c.flipY;
            d.scale = c.scale;
            d.tint = tint;
            list.DrawSprite(sprite, d);
            const PixelImage img = Render(list);
            const test::Box box = test::BoxOfNot(img, kBlack);
            EXPECT_EQ(box.x, c.left);
            EXPECT_EQ(box.y, c.top);
            EXPECT_EQ(box.w, 16);
            EXPECT_EQ(box.h, 8);
            EXPECT_EQ(At(img, c.left + 3, c.top + 1), tinted(c.topLeft));
            EXPECT_EQ(At(img, c.left + 12, c.top + 1), tinted(c.topRight));
            EXPECT_EQ(At(img, c.left + 3, c.top + 6), tinted(c.bottomLeft));
            EXPECT_EQ(At(img, c.left + 12, c.top + 6), tinted(c.bottomRight));
        }
    }
}

TEST_F(DrawListTest, RotationTurnsCounterClockwiseAboutThePivot) {
    // 40x20, left half red, right half blue, centred on the origin (canvas 640, 360).
    const Sprite sprite =
        Image("halves", 40, 20, [](int x, int) { return x < 20 ? 0xFFFF0000u : 0xFF0000FFu; });
    struct Case {
        float degrees;
        Vec2 blueAt, redAt, emptyAt;
    };
    const Case cases[] = {
        {0, {655, 360}, {625, 360}, {640, 380}},
        {90, {640, 345}, {640, 375}, {655, 360}},   // right half turned up
        {-90, {640, 375}, {640, 345}, {625, 360}},  // and down
        {180, {625, 360}, {655, 360}, {640, 340}},
    };
    for (bool triangles : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.degrees) + (triangles ? " (triangles)" : " (blitter)"));
            DrawList list;
            list.SetAlwaysTriangles(triangles);
            SpriteDraw d;
            d.rotation = c.degrees;
            list.DrawSprite(sprite, d);
            const PixelImage img = Render(list);
            EXPECT_EQ(At(img, c.blueAt.x, c.blueAt.y), (Rgb{0, 0, 255}));
            EXPECT_EQ(At(img, c.redAt.x, c.redAt.y), (Rgb{255, 0, 0}));
            EXPECT_EQ(At(img, c.emptyAt.x, c.emptyAt.y), kBlack);
        }
    }
}

TEST_F(DrawListTest, RotatedSpritesLookTheSameThroughTheBlitterAndAsTriangles) {
    const Sprite sprite = Image("gradient", 48, 32, [](int x, int y) {
        return 0xFF000000u | (static_cast<uint32_t>(x * 5) << 16) | (static_cast<uint32_t>(y * 7) << 8) |
               0x40u;
    });
    PixelImage pictures[2];
    for (int i = 0; i < 2; ++i) {
        DrawList list;
        list.SetAlwaysTriangles(i == 1);
        for (int k = 0; k < 6; ++k) {
            SpriteDraw d;
            d.position = {-300.f + k * 110.f, 0};
            d.rotation = 17.f + 29.f * k;
            d.scale = {1.f + 0.25f * k, 1.f};
            list.DrawSprite(sprite, d);
        }
        pictures[i] = Render(list);
    }
    int lit = 0, differ = 0;
    for (size_t p = 0; p < pictures[0].argb.size(); ++p) {
        const test::Rgb a = test::ToRgb(pictures[0].argb[p]), b = test::ToRgb(pictures[1].argb[p]);
        lit += !(a == kBlack) || !(b == kBlack);
        differ += !test::Near(a, b, 24);
    }
    ASSERT_GT(lit, 6 * 48 * 32);
    // The two rasterisers may disagree along the edges, nowhere else.
    EXPECT_LT(differ, lit / 10) << differ << " of " << lit << " pixels differ";
}

TEST_F(DrawListTest, BlendModesCombineWithThePicture) {
    struct Case {
        const char* name;
        BlendMode mode;
        uint32_t image;
        Color tint;
        Color clear;
        Rgb expected;
    };
    const Case cases[] = {
        {"alpha by tint",
         BlendMode::Alpha,
         0xFFFFFFFFu,
         {1, 1, 1, 0.5f},
         Color::FromRGBA8(0, 0, 0),
         {128, 128, 128}},
        {"alpha by image",
         BlendMode::Alpha,
         0x80FF0000u,
         Color::White(),
         Color::FromRGBA8(0, 0, 255),
         {128, 0, 127}},
        {"additive",
         BlendMode::Additive,
         0xFF323C46u,
         Color::White(),
         Color::FromRGBA8(100, 100, 100),
         {150, 160, 170}},
        {"additive saturates",
         BlendMode::Additive,
         0xFFC8C8C8u,
         Color::White(),
         Color::FromRGBA8(100, 100, 100),
         {255, 255, 255}},
        {"multiply",
         BlendMode::Multiply,
         0xFF80FF00u,
         Color::White(),
         Color::FromRGBA8(200, 100, 50),
         {100, 100, 0}},
        {"opaque ignores image alpha",
         BlendMode::Opaque,
         0x10FF0000u,
         Color::White(),
         Color::FromRGBA8(0, 0, 255),
         {255, 0, 0}},
    };
    for (bool triangles : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (triangles ? " (triangles)" : " (blitter)"));
            const Sprite s = Solid(std::string("blend ") + c.name, 8, 8, c.image);
            DrawList list;
            list.SetAlwaysTriangles(triangles);
            SpriteDraw d;
            d.blend = c.mode;
            d.tint = c.tint;
            list.DrawSprite(s, d);
            const PixelImage img = Render(list, c.clear);
            EXPECT_TRUE(test::Near(At(img, 640, 360), c.expected, 2)) << At(img, 640, 360);
        }
    }
}

TEST_F(DrawListTest, HigherLayerThenHigherOrderThenLaterSubmissionIsOnTop) {
    const Sprite red = Solid("red", 20, 20, 0xFFFF0000u);
    const Sprite green = Solid("green", 20, 20, 0xFF00FF00u);
    struct Case {
        const char* name;
        SortKey first, second;  // keys of red (submitted first) and green
        Rgb top;
    };
    const Case cases[] = {
        {"higher order wins though submitted first", {0, 5}, {0, 1}, {255, 0, 0}},
        {"higher order submitted second", {0, 1}, {0, 5}, {0, 255, 0}},
        {"layer beats order", {1, -10}, {0, 100}, {255, 0, 0}},
        {"negative layer below", {-1, 0}, {0, 0}, {0, 255, 0}},
        {"same key: later submission on top", {2, 3}, {2, 3}, {0, 255, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        SpriteDraw a;
        a.key = c.first;
        list.DrawSprite(red, a);
        SpriteDraw b;
        b.position = {10, 0};  // overlaps the right half of the red one
        b.key = c.second;
        list.DrawSprite(green, b);
        const PixelImage img = Render(list);
        EXPECT_EQ(At(img, 645, 360), c.top);
        EXPECT_EQ(At(img, 633, 360), (Rgb{255, 0, 0}));  // red alone
        EXPECT_EQ(At(img, 657, 360), (Rgb{0, 255, 0}));  // green alone
    }
}

TEST_F(DrawListTest, SortingIsStableOverManyEqualKeys) {
    // Later submissions with equal keys must stay on top even when the sort has many items.
    std::vector<Sprite> sprites;
    for (int i = 0; i < 3; ++i)
        sprites.push_back(Solid("stack" + std::to_string(i), 10, 10, 0xFF000000u | (0x40u << (8 * i))));
    DrawList list;
    for (int i = 0; i < 300; ++i) {
        SpriteDraw d;
        d.key = {i % 2 == 0 ? 0 : -1, 0};
        list.DrawSprite(sprites[static_cast<size_t>(i) % 3], d);
    }
    // Last of layer 0 is i = 298 -> sprite 298 % 3 = 1 (green channel 0x40).
    const PixelImage img = Render(list);
    EXPECT_EQ(At(img, 640, 360), (Rgb{0, 0x40, 0}));
}

TEST_F(DrawListTest, RadialFillCoversTheQuadrantsSweptClockwiseFromTwelve) {
    const Sprite white = Solid("disc", 64, 64, 0xFFFFFFFFu);  // canvas 608..671 x 328..391
    struct Case {
        float fraction;
        bool topRight, bottomRight, bottomLeft, topLeft;
    };
    const Case cases[] = {
        {0.25f, true, false, false, false}, {0.5f, true, true, false, false},
        {0.75f, true, true, true, false},   {1.0f, true, true, true, true},
        {0.0f, false, false, false, false},
    };
    for (bool triangles : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.fraction));
            DrawList list;
            list.SetAlwaysTriangles(triangles);
            list.DrawRadialFill(white, SpriteDraw{}, c.fraction);
            const PixelImage img = Render(list);
            // Every pixel of a quadrant, but for a one-pixel band along the dividing lines.
            auto quadrant = [&](int x0, int y0) {
                int lit = 0, total = 0;
                for (int y = y0; y < y0 + 32; ++y)
                    for (int x = x0; x < x0 + 32; ++x) {
                        if (x == 639 || x == 640 || y == 359 || y == 360) continue;
                        ++total;
                        lit += At(img, x, y) == Rgb{255, 255, 255};
                    }
                return lit == total ? 1 : (lit == 0 ? 0 : -1);
            };
            EXPECT_EQ(quadrant(640, 328), c.topRight ? 1 : 0);
            EXPECT_EQ(quadrant(640, 360), c.bottomRight ? 1 : 0);
            EXPECT_EQ(quadrant(608, 360), c.bottomLeft ? 1 : 0);
            EXPECT_EQ(quadrant(608, 328), c.topLeft ? 1 : 0);
            // Nothing outside the sprite's rectangle.
            EXPECT_EQ(At(img, 607, 340), kBlack);
            EXPECT_EQ(At(img, 672, 340), kBlack);
            EXPECT_EQ(At(img, 650, 327), kBlack);
        }
    }
}

TEST_F(DrawListTest, RadialFillBetweenCornersFollowsTheHand) {
    const Sprite white = Solid("disc", 64, 64, 0xFFFFFFFFu);
    DrawList list;
    list.DrawRadialFill(white, SpriteDraw{}, 0.125f);  // 12 o'clock to the top-right corner
    const PixelImage img = Render(list);
    EXPECT_EQ(At(img, 650, 335), (Rgb{255, 255, 255}));  // 22 degrees past 12
    EXPECT_EQ(At(img, 668, 350), kBlack);                // 70 degrees past 12
    EXPECT_EQ(At(img, 630, 335), kBlack);                // before 12
}

TEST_F(DrawListTest, LinesAndCirclesCoverTheirShapes) {
    DrawList list;
    const Vec2 strip[] = {{-100, 100}, {0, 100}, {0, 200}};  // an L: along, then up
    list.DrawLineStrip(strip, 10.f, Color::Red(), {});
    list.DrawCircle({-200, -100}, 20.f, Color{0, 1, 0, 1}, {});
    list.DrawCircle({200, -100}, 20.f, Color{0, 0, 1, 1}, {}, 5.f);
    const PixelImage img = Render(list);
    const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};
    struct Probe {
        int x, y;
        Rgb expected;
    };
    const Probe probes[] = {
        {590, 260, red},    {590, 256, red},    {590, 264, red},     // horizontal run, 10 wide around y 260
        {590, 267, kBlack}, {590, 253, kBlack}, {535, 260, kBlack},  // beyond its sides and its start
        {640, 200, red},    {644, 200, red},    {648, 200, kBlack},  // vertical run
        {643, 256, red},                                             // the mitred outer corner
        {440, 460, green},  {455, 460, green},  {440, 485, kBlack},  // filled disc, radius 20
        {840, 460, kBlack}, {857, 460, blue},   {840, 442, blue},   {866, 460, kBlack},  // ring 15..20
    };
    for (const Probe& p : probes) EXPECT_EQ(At(img, p.x, p.y), p.expected) << p.x << "," << p.y;
}

TEST_F(DrawListTest, ItemsOutsideTheViewAreNotDrawnAndTheListCanBeFlushedAgain) {
    const Sprite s = Solid("cull", 10, 10, 0xFFFFFFFFu);
    DrawList list;
    SpriteDraw inside;
    SpriteDraw outside;
    outside.position = {2000, 0};
    list.DrawSprite(s, inside);
    list.DrawSprite(s, outside);
    list.FillRect({-5000, 0, 10, 10}, Color::Red(), {});
    Render(list);
    EXPECT_EQ(list.LastDrawnCount(), 1);
    EXPECT_EQ(list.ItemCount(), 3u);

    // The same items through a camera moved onto the far sprite.
    camera.position = {2000, 0};
    const PixelImage img = Render(list);
    EXPECT_EQ(list.LastDrawnCount(), 1);
    EXPECT_EQ(At(img, 640, 360), (Rgb{255, 255, 255}));
    list.Clear();
    Render(list);
    EXPECT_EQ(list.LastDrawnCount(), 0);
}

TEST_F(DrawListTest, CanvasListsRunDownwardsInPixels) {
    const Sprite s = Image("canvas quadrants", 16, 8, Quadrants);
    DrawList ui(DrawSpace::Canvas);
    ui.DrawSpriteRect(s, {100, 50, 32, 16}, Color::White(), {});
    ui.FillRect({0, 0, 10, 20}, Color::Red(), {});
    device->BeginFrame(Color::Black());
    device->EndWorld();
    ui.Flush(device->Renderer(), GraphicsDevice::CanvasView());
    const PixelImage img = device->ReadCanvas();
    EXPECT_EQ(At(img, 105, 52), (Rgb{255, 255, 255}));  // top-left of the image at the top-left
    EXPECT_EQ(At(img, 128, 52), (Rgb{0, 0, 255}));
    EXPECT_EQ(At(img, 105, 63), (Rgb{0, 255, 0}));
    EXPECT_EQ(At(img, 131, 65), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(img, 132, 66), kBlack);
    EXPECT_EQ(At(img, 5, 19), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(img, 5, 20), kBlack);
}

// A picture where every pixel differs from its neighbours, so a copy that shows another
// source pixel anywhere is seen. Mostly opaque, with translucent stripes for blending.
uint32_t Busy(int x, int y) {
    const uint32_t a = (x / 7 + y / 5) % 3 == 0 ? 0x80u : 0xFFu;
    return a << 24 | static_cast<uint32_t>((x * 37) & 0xFF) << 16 |
           static_cast<uint32_t>((y * 53) & 0xFF) << 8 | static_cast<uint32_t>((x * y) & 0xFF);
}

struct EdgeCase {
    const char* what;
    SDL_Rect dst;  // canvas pixels
    BlendMode blend;
    Color tint;
    bool flipX, flipY;
};

// Scaled copies past the canvas edge, drawn as SDL's own copy draws them (its temporary
// picture of the whole drawn size) and through the list.
// The first four are large enough to be cut at the edge when no copy is kept.
const EdgeCase kEdgeCases[] = {
    {"past every edge, 1.25x, opaque",
     {-200, -120, 1680, 960},
     BlendMode::Opaque,
     Color::White(),
     false,
     false},
    {"past the left and top, 11x, blended",
     {-50, -70, 880, 660},
     BlendMode::Alpha,
     Color::White(),
     false,
     false},
    {"past the right, 8.6x, tinted",
     {900, 100, 690, 520},
     BlendMode::Alpha,
     Color(1, 0.5f, 0.25f, 0.8f),
     false,
     false},
    {"past the bottom, mirrored both ways",
     {300, 350, 810, 610},
     BlendMode::Alpha,
     Color::White(),
     true,
     true},
    {"past the left, 3x, small", {-50, 300, 240, 180}, BlendMode::Alpha, Color::White(), true, false},
    {"past the right, 0.6x, small",
     {1250, 300, 48, 36},
     BlendMode::Alpha,
     Color(1, 0.5f, 0.25f, 0.8f),
     false,
     false},
    {"inside, opaque, 2x", {300, 200, 240, 160}, BlendMode::Opaque, Color::White(), false, false},
};

class ScaledEdgeTest : public DrawListTest {
  protected:
    // What the copy of `s` onto `c.dst` gave before the list cut or cached anything.
    PixelImage SdlCopy(const Sprite& s, const EdgeCase& c) {
        device->BeginFrame(Color::FromRGBA8(10, 20, 30));
        SDL_Rect src{s.x, s.y, s.w, s.h};
        auto byte = [](float v) { return static_cast<Uint8>(v * 255.f + 0.5f); };
        SDL_SetTextureColorMod(s.texture, byte(c.tint.r), byte(c.tint.g), byte(c.tint.b));
        SDL_SetTextureAlphaMod(s.texture, byte(c.tint.a));
        SDL_SetTextureBlendMode(s.texture,
                                c.blend == BlendMode::Opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyEx(device->Renderer(), s.texture, &src, &c.dst, 0.0, nullptr,
                         static_cast<SDL_RendererFlip>(flip));
        return device->ReadCanvas();
    }
    PixelImage ListCopy(const Sprite& s, const EdgeCase& c, ScaledCopyCache* copies) {
        DrawList ui(DrawSpace::Canvas);
        ui.SetScaledCopies(copies);
        ui.DrawSpriteRect(s,
                          {static_cast<float>(c.dst.x), static_cast<float>(c.dst.y),
                           static_cast<float>(c.dst.w), static_cast<float>(c.dst.h)},
                          c.tint, {}, c.blend, c.flipX, c.flipY);
        device->BeginFrame(Color::FromRGBA8(10, 20, 30));
        ui.Flush(device->Renderer(), GraphicsDevice::CanvasView());
        return device->ReadCanvas();
    }
};

TEST_F(ScaledEdgeTest, ScaledCopiesGiveTheSamePixelsAsSdlsOwnCopy) {
    const Sprite s = Image("busy", 80, 60, Busy);
    ScaledCopyCache& copies = *device->ScaledCopies();
    for (const EdgeCase& c : kEdgeCases) {
        const PixelImage want = SdlCopy(s, c);
        const int madeBefore = copies.MadeCount();
        const PixelImage first = ListCopy(s, c, &copies);
        EXPECT_EQ(copies.MadeCount(), madeBefore + 1) << c.what;
        const PixelImage again = ListCopy(s, c, &copies);  // from the kept copy
        EXPECT_EQ(copies.MadeCount(), madeBefore + 1) << c.what;
        EXPECT_TRUE(first.argb == want.argb) << c.what;
        EXPECT_TRUE(again.argb == want.argb) << c.what;
        // A frame without the piece, so the next size is not taken for a zoom in motion.
        copies.EndFrame();
        copies.EndFrame();
    }
    // Nothing asked for during a frame is kept after it.
    copies.EndFrame();
    EXPECT_EQ(copies.CopyCount(), 0u);
    EXPECT_EQ(copies.Pixels(), 0u);
}

// Channels (alpha too) within `tolerance`.
bool Close(uint32_t a, uint32_t b, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
            tolerance)
            return false;
    return true;
}

TEST_F(ScaledEdgeTest, WithoutCopiesTheCutShowsThePictureToWithinASourcePixel) {
    // Cut at the canvas edge, a scaled copy steps over its source at a rate a fraction of
    // a pixel away from the uncut one's, and SDL blends a scaled copy in one pass with
    // other rounding than its temporary picture: every pixel shows what the uncut copy
    // shows at most one source pixel away, to within a few steps of blending.
    const Sprite s = Image("busy cut", 80, 60, Busy);
    for (const EdgeCase& c : kEdgeCases) {
        const PixelImage want = SdlCopy(s, c);
        const PixelImage got = ListCopy(s, c, nullptr);
        if (c.dst.w * c.dst.h <= kCanvasWidth * kCanvasHeight / 4) {
            EXPECT_TRUE(got.argb == want.argb) << c.what << ": small pieces are not cut";
            continue;
        }
        const int tolerance = c.blend == BlendMode::Opaque ? 0 : 3;
        const int x0 = std::max(0, c.dst.x), x1 = std::min(kCanvasWidth, c.dst.x + c.dst.w) - 1;
        const int y0 = std::max(0, c.dst.y), y1 = std::min(kCanvasHeight, c.dst.y + c.dst.h) - 1;
        for (int x : {x0, x1})
            for (int y : {y0, y1})
                EXPECT_TRUE(Close(got.At(x, y), want.At(x, y), tolerance))
                    << c.what << " at " << x << "," << y;
        const int rx = (c.dst.w + s.w - 1) / s.w, ry = (c.dst.h + s.h - 1) / s.h;
        int far = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                bool near = false;
                for (int dy = -ry; dy <= ry && !near; ++dy)
                    for (int dx = -rx; dx <= rx && !near; ++dx) {
                        const int wx = std::clamp(x + dx, x0, x1), wy = std::clamp(y + dy, y0, y1);
                        near = Close(got.At(x, y), want.At(wx, wy), tolerance);
                    }
                far += !near;
            }
        EXPECT_EQ(far, 0) << c.what;
    }
}

TEST_F(ScaledEdgeTest, APieceWhoseSizeIsInMotionGetsNoCopyUntilItHolds) {
    const Sprite s = Image("zooming", 80, 60, Busy);
    ScaledCopyCache& copies = *device->ScaledCopies();
    EdgeCase c = kEdgeCases[0];
    ListCopy(s, c, &copies);
    copies.EndFrame();
    EXPECT_EQ(copies.MadeCount(), 1);
    c.dst.w += 4;  // zooming: a new size every frame, drawn by cutting
    const PixelImage moving = ListCopy(s, c, &copies);
    copies.EndFrame();
    EXPECT_EQ(copies.MadeCount(), 1);
    EXPECT_EQ(copies.CopyCount(), 0u);
    EXPECT_NE(moving.At(640, 360), 0xFF0A141Eu);  // still drawn over the clear colour
    ListCopy(s, c, &copies);                      // the same size again: it holds, a copy is made
    EXPECT_EQ(copies.MadeCount(), 2);
}

}  // namespace
}  // namespace ms
