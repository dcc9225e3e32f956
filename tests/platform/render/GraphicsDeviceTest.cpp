/*
 * Checks GraphicsDevice from the outside: parsing the renderer choice, screenshots, mapping
 * between window and canvas, presenting to a window, and the fallback to software. The canvas is
 * 1280x720 whatever the window's size, and a window shows it scaled and centred with black bars.
 * Frames run in a fixed order: BeginFrame clears, a DrawList is flushed, EndWorld closes the
 * drawing, then the canvas is read or saved, and Present comes last. Tests that need a window
 * share a fixture that owns it, while each device lives in the test body and has to go before its
 * window.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderTestSupport.h"

namespace ms {
namespace {

using test::At;
using test::Rgb;

TEST(RendererChoice, ParsesTheCommandLineWords) {
    struct Case {
        const char* text;
        std::optional<RendererChoice> expected;
    };
    const Case cases[] = {
        {"auto", RendererChoice::Auto},
        {"software", RendererChoice::Software},
        {"accelerated", RendererChoice::Accelerated},
        {"Software", RendererChoice::Software},
        {"gpu", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        // Matching ignores case, and an unknown or empty word gives nullopt rather than falling
        // back to Auto.
        EXPECT_EQ(ParseRendererChoice(c.text), c.expected) << c.text;
        if (c.expected) {
            // The printed name must parse back to the same choice, so the two functions have to
            // change together.
            EXPECT_EQ(ParseRendererChoice(ToString(*c.expected)), c.expected);
        }
    }
}

TEST(GraphicsDevice, HeadlessScreenshotIsTheCanvasAsAPng) {
    auto device = GraphicsDevice::CreateHeadless();
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->IsHeadless());
    EXPECT_TRUE(device->IsSoftware());
    device->BeginFrame(Color::FromRGBA8(10, 20, 30));
    DrawList ui(DrawSpace::Canvas);
    // Fills x 1200 to 1279 and y 700 to 719, right up to the bottom-right corner, so a shifted or
    // cropped picture shows in the pixels checked below.
    ui.FillRect({1200, 700, 80, 20}, Color::FromRGBA8(250, 128, 0), {});
    ui.Flush(device->Renderer(), GraphicsDevice::CanvasView());
    device->EndWorld();

    test::TempDir dir;
    const std::string path = dir.File("shot.png");
    ASSERT_TRUE(device->SaveScreenshot(path));
    device->Present();

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    // The loader may pick another pixel layout; converting makes each pixel one 0xAARRGGBB value,
    // so the background 10, 20, 30 reads as 0xFF0A141E.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(argb, nullptr);
    EXPECT_EQ(argb->w, 1280);
    EXPECT_EQ(argb->h, 720);
    auto pixel = [&](int x, int y) {
        // Rows are stepped by pitch, since a surface may pad them beyond width * 4 bytes.
        return *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                  y * argb->pitch + x * 4);
    };
    EXPECT_EQ(pixel(10, 10), 0xFF0A141Eu);
    EXPECT_EQ(pixel(1279, 719), 0xFFFA8000u);
    // The column just left of the filled rectangle still has the background colour.
    EXPECT_EQ(pixel(1199, 719), 0xFF0A141Eu);
    SDL_FreeSurface(argb);
}

TEST(GraphicsDevice, ScreenshotToAFolderThatDoesNotExistSaysWhichFile) {
    auto device = GraphicsDevice::CreateHeadless();
    ASSERT_NE(device, nullptr);
    device->BeginFrame(Color::Black());
    LogCapture log;
    Log::SetQuiet(true);
    EXPECT_FALSE(device->SaveScreenshot("/nonexistent-folder/shot.png"));
    Log::SetQuiet(false);
    // The path must turn up in exactly one message, so the failure is neither silent nor reported
    // twice.
    EXPECT_EQ(log.CountContaining("/nonexistent-folder/shot.png"), 1);
}

// Windows come from SDL's dummy video driver, which draws into memory.
class WindowedDevice : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL picks the driver while the video subsystem starts, so the hint has to come first.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override {
        // Null when the test has already destroyed its window or never opened one.
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // The fixture keeps the window, not the returned device. A second call overwrites the pointer,
    // so a test that opens several must destroy each one first. EXPECT is used because gtest's
    // ASSERT works only in functions returning void.
    std::unique_ptr<GraphicsDevice> Open(int w, int h, RendererChoice choice = RendererChoice::Software) {
        window = SDL_CreateWindow("test", 0, 0, w, h, 0);
        EXPECT_NE(window, nullptr) << SDL_GetError();
        return window ? GraphicsDevice::CreateForWindow(window, choice) : nullptr;
    }
    SDL_Window* window = nullptr;
};

TEST_F(WindowedDevice, PointerPositionsMapIntoTheLetterboxedCanvas) {
    struct Case {
        int windowW, windowH;
        Vec2 window, canvas;
    };
    // The scale is the smaller of the two window-to-canvas ratios: 1920x1080 gives 1.5, so 960
    // maps to 640, and 2000x720 gives 1, leaving bars of (2000 - 1280) / 2 = 360.
    const Case cases[] = {
        {1280, 720, {100, 50}, {100, 50}},      {1920, 1080, {960, 540}, {640, 360}},
        {1920, 1080, {0, 0}, {0, 0}},           {1920, 1080, {1920, 1080}, {1280, 720}},
        {1000, 1000, {500, 500}, {640, 360}},  // bars above and below
        {1000, 1000, {0, 218}, {0, 0}},        // 1280x720 at 0.78125 is 1000x563, 218 px down
        {1000, 1000, {1000, 781}, {1280, 720}}, {2000, 720, {360, 0}, {0, 0}},  // bars left and right
        {2000, 720, {1640, 720}, {1280, 720}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowW) + "x" + std::to_string(c.windowH));
        auto device = Open(c.windowW, c.windowH);
        ASSERT_NE(device, nullptr);
        const Vec2 p = device->WindowToCanvas(c.window);
        EXPECT_NEAR(p.x, c.canvas.x, 1.f);
        EXPECT_NEAR(p.y, c.canvas.y, 1.f);
        // Going back starts from the computed point, not the table's rounded one, so the tolerance
        // can be far tighter than the one canvas pixel above.
        const Vec2 back = device->CanvasToWindow(p);
        EXPECT_NEAR(back.x, c.window.x, 1e-2f);
        EXPECT_NEAR(back.y, c.window.y, 1e-2f);
        // The device draws to this window, so it is released first; clearing the pointer keeps
        // TearDown from destroying the window again.
        device.reset();
        SDL_DestroyWindow(window);
        window = nullptr;
    }
}

TEST_F(WindowedDevice, AWindowShowsTheSameCanvasScaledIntoItsLetterbox) {
    auto device = Open(1000, 1000);
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(device->IsHeadless());
    device->BeginFrame(Color::FromRGBA8(0, 0, 255));
    DrawList ui(DrawSpace::Canvas);
    ui.FillRect({0, 0, 640, 720}, Color::Red(), {});
    ui.Flush(device->Renderer(), GraphicsDevice::CanvasView());
    device->EndWorld();
    const PixelImage canvas = device->ReadCanvas();
    ASSERT_EQ(canvas.width, 1280);
    EXPECT_EQ(At(canvas, 100, 100), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(canvas, 1000, 100), (Rgb{0, 0, 255}));
    device->Present();

    SDL_Surface* shown = SDL_GetWindowSurface(window);
    ASSERT_NE(shown, nullptr);
    auto pixel = [&](int x, int y) {
        uint32_t raw = 0;
        // The window surface has its own channel order, so the raw four bytes are copied out and
        // decoded through its format.
        SDL_memcpy(&raw, static_cast<const uint8_t*>(shown->pixels) + y * shown->pitch + x * 4, 4);
        uint8_t r, g, b;
        SDL_GetRGB(raw, shown->format, &r, &g, &b);
        return Rgb{r, g, b};
    };
    EXPECT_EQ(pixel(500, 100), (Rgb{0, 0, 0}));    // bar above
    // At scale 0.78125, window x 250 is canvas x 320, in the red half, and 750 is 960, in the blue
    // one. The picture covers rows 218 to 780, so rows 100 and 900 lie in the bars.
    EXPECT_EQ(pixel(250, 500), (Rgb{255, 0, 0}));  // left half of the canvas
    EXPECT_EQ(pixel(750, 500), (Rgb{0, 0, 255}));  // right half
    EXPECT_EQ(pixel(500, 900), (Rgb{0, 0, 0}));    // bar below
}

TEST_F(WindowedDevice, AutoFallsBackToSoftwareWhenThereIsNoAcceleratedRenderer) {
    LogCapture log;
    Log::SetQuiet(true);
    auto device = Open(1280, 720, RendererChoice::Auto);
    Log::SetQuiet(false);
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->IsSoftware());
    EXPECT_TRUE(log.Contains("using the software renderer"));
    // Draws a whole frame as well, to show that the fallback device works and not just that it was
    // created.
    device->BeginFrame(Color::Red());
    device->EndWorld();
    EXPECT_EQ(At(device->ReadCanvas(), 640, 360), (Rgb{255, 0, 0}));
    device->Present();
}

}  // namespace
}  // namespace ms
