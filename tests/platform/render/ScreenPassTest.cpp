/*
 * Draws a white square on black through a headless device and checks what screen passes do to the
 * picture. A frame takes its passes at BeginFrame, the world is flushed, EndWorld closes the world
 * part, and the canvas is read back. Most shake checks compare the square's bounding box with an
 * unshaken frame or with the offset the registry computes, while fade checks read single pixels.
 * Other tests work on the pass arithmetic alone, on a name the registry does not know, and on a
 * pass added at run time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/log/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/render/ScreenPassRegistry.h"

namespace ms {
namespace {

using test::At;
using test::Rgb;

class ScreenPassTest : public ::testing::Test {
  protected:
    void SetUp() override {
        device = GraphicsDevice::CreateHeadless();
        ASSERT_NE(device, nullptr);
        camera = test::PixelCamera();
        world.FillRect({-10, -10, 20, 20}, Color::White(), {});  // canvas 630..649 x 350..369
    }
    // The square is recorded once in SetUp and flushed again for each frame, so a test can call
    // this repeatedly and compare the pictures.
    PixelImage Frame(std::span<const ScreenPassSettings> passes) {
        device->BeginFrame(Color::Black(), passes);
        world.Flush(device->Renderer(), device->WorldView(camera));
        device->EndWorld();
        return device->ReadCanvas();
    }
    // The time is passed in rather than read from a clock, so the same arguments give the same
    // shake.
    static ScreenPassSettings Shake(float speed, float size, float time) {
        ScreenPassSettings s("CameraPlay/Shake");
        s.SetFloat("speed", speed).SetFloat("size", size).SetFloat("time", time);
        return s;
    }

    std::unique_ptr<GraphicsDevice> device;
    Camera2D camera;
    DrawList world;
};

TEST_F(ScreenPassTest, ShakeMovesTheWholePictureFurtherForALargerSize) {
    // Rgb{} is black, the colour the frame is cleared to, so the box encloses just the white
    // square.
    const test::Box still = test::BoxOfNot(Frame({}), Rgb{});
    ASSERT_EQ(still.w, 20);
    float previous = 0.f;
    for (float size : {0.005f, 0.01f, 0.02f, 0.04f}) {
        SCOPED_TRACE(size);
        const ScreenPassSettings shake[] = {Shake(1.f, size, 0.37f)};
        const test::Box moved = test::BoxOfNot(Frame(shake), Rgb{});
        // An unchanged size shows that the picture was shifted whole, neither scaled nor cut off
        // at a canvas edge.
        EXPECT_EQ(moved.w, 20);
        EXPECT_EQ(moved.h, 20);
        const float dx = static_cast<float>(moved.x - still.x), dy = static_cast<float>(moved.y - still.y);
        const float distance = std::sqrt(dx * dx + dy * dy);
        // Since previous starts at 0, even the smallest size has to move the square; after that
        // each doubled size must move it further than the one before.
        EXPECT_GT(distance, previous);
        previous = distance;
        const Vec2 expected = ScreenPassRegistry::ShakeOffset(1.f, size, 0.37f);
        // The box lies on whole pixels while the computed offset is fractional, so each axis may
        // differ by up to one pixel.
        EXPECT_NEAR(dx, expected.x, 1.f);
        EXPECT_NEAR(dy, expected.y, 1.f);
    }
}

TEST_F(ScreenPassTest, ShakeChangesFasterAtAHigherSpeedAndRepeatsForTheSameTime) {
    // Averages the distance between offsets 1/60 s apart over 120 steps, which is two seconds of
    // shaking.
    auto meanStep = [](float speed) {
        float total = 0;
        for (int i = 0; i < 120; ++i) {
            const Vec2 a = ScreenPassRegistry::ShakeOffset(speed, 0.01f, i / 60.f);
            const Vec2 b = ScreenPassRegistry::ShakeOffset(speed, 0.01f, (i + 1) / 60.f);
            total += (b - a).Length();
        }
        return total / 120;
    };
    EXPECT_GT(meanStep(0.2f), 0.f);
    // The speed grows five times here and four times below, but the mean step need only grow by
    // more than half, so no exact proportion is demanded.
    EXPECT_GT(meanStep(1.f), 1.5f * meanStep(0.2f));
    EXPECT_GT(meanStep(4.f), 1.5f * meanStep(1.f));
    EXPECT_EQ(ScreenPassRegistry::ShakeOffset(2.f, 0.01f, 1.25f),
              ScreenPassRegistry::ShakeOffset(2.f, 0.01f, 1.25f));
    EXPECT_EQ(ScreenPassRegistry::ShakeOffset(2.f, 0.f, 1.25f), Vec2{});
}

TEST_F(ScreenPassTest, OverlappingShakesAddUp) {
    const ScreenPassSettings both[] = {Shake(1.f, 0.01f, 0.37f), Shake(3.f, 0.02f, 0.9f)};
    // The two shakes differ in speed, size and time, so a pass that replaced the earlier offset
    // instead of adding to it would miss this sum.
    const Vec2 sum = ScreenPassRegistry::ShakeOffset(1.f, 0.01f, 0.37f) +
                     ScreenPassRegistry::ShakeOffset(3.f, 0.02f, 0.9f);
    const test::Box still = test::BoxOfNot(Frame({}), Rgb{});
    const test::Box moved = test::BoxOfNot(Frame(both), Rgb{});
    EXPECT_NEAR(moved.x - still.x, sum.x, 1.f);
    EXPECT_NEAR(moved.y - still.y, sum.y, 1.f);
}

TEST_F(ScreenPassTest, FadeLaysAColourOverTheWorldButNotOverTheUi) {
    struct Case {
        PassVector color;
        float alpha;
        Rgb onWhite, onBlack;
    };
    // The colour's own alpha is multiplied by the pass alpha: white at 0.25 * 1 over black gives
    // 63.75, hence 64. Black at 0.5 over white gives 127.5, and the tolerance of 1 accepts either
    // rounding.
    const Case cases[] = {
        {{0, 0, 0, 1}, 0.5f, {127, 127, 127}, {0, 0, 0}},
        {{1, 0, 0, 1}, 1.f, {255, 0, 0}, {255, 0, 0}},
        {{1, 1, 1, 0.25f}, 1.f, {255, 255, 255}, {64, 64, 64}},
        {{0, 0, 0, 1}, 0.f, {255, 255, 255}, {0, 0, 0}},
    };
    DrawList ui(DrawSpace::Canvas);
    ui.FillRect({0, 0, 10, 10}, Color{0, 1, 0, 1}, {});
    for (const Case& c : cases) {
        ScreenPassSettings fade("Fade");
        fade.SetVector("color", c.color).SetFloat("alpha", c.alpha);
        const ScreenPassSettings passes[] = {fade};
        device->BeginFrame(Color::Black(), passes);
        world.Flush(device->Renderer(), device->WorldView(camera));
        device->EndWorld();
        // The UI is flushed after EndWorld, so its green square must stay exact even in the case
        // where opaque red covers the world.
        ui.Flush(device->Renderer(), GraphicsDevice::CanvasView());
        const PixelImage img = device->ReadCanvas();
        EXPECT_TRUE(test::Near(At(img, 640, 360), c.onWhite, 1)) << At(img, 640, 360);
        EXPECT_TRUE(test::Near(At(img, 100, 100), c.onBlack, 1)) << At(img, 100, 100);
        EXPECT_EQ(At(img, 5, 5), (Rgb{0, 255, 0}));
    }
}

TEST_F(ScreenPassTest, TwoFadesComposeLikeDrawingOneAfterTheOther) {
    PictureComposite p;
    p.AddOverlay({1, 0, 0, 0.5f});
    p.AddOverlay({0, 0, 1, 0.5f});
    // Over black: red at half gives (0.5, 0, 0); blue at half over that gives (0.25, 0, 0.5).
    EXPECT_NEAR(p.overlay.a, 0.75f, 1e-5f);
    // The overlay colour is not premultiplied, so it is multiplied by the combined alpha, 1 - 0.5
    // * 0.5 = 0.75, before it is compared.
    EXPECT_NEAR(p.overlay.r * p.overlay.a, 0.25f, 1e-5f);
    EXPECT_NEAR(p.overlay.b * p.overlay.a, 0.5f, 1e-5f);
}

TEST_F(ScreenPassTest, UnknownPassWarnsOnceAndLeavesThePictureAlone) {
    const PixelImage plain = Frame({});
    LogCapture log;
    Log::SetQuiet(true);
    ScreenPassSettings bogus("CameraPlay/Wobble");
    bogus.SetFloat("size", 1.f);
    const ScreenPassSettings passes[] = {bogus};
    const PixelImage first = Frame(passes);
    const PixelImage second = Frame(passes);
    Log::SetQuiet(false);
    EXPECT_EQ(first.argb, plain.argb);
    EXPECT_EQ(second.argb, plain.argb);
    // Two frames used the unknown name, yet there is one warning: it is given per name, not per
    // frame.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("CameraPlay/Wobble"));
}

TEST_F(ScreenPassTest, PassesCanBeAddedByName) {
    ScreenPassRegistry& registry = device->Passes();
    EXPECT_TRUE(registry.Has("CameraPlay/Shake"));
    EXPECT_TRUE(registry.Has("Fade"));
    // A pass does not draw here; it adds to the composite's offset, so it can be combined with
    // other passes.
    registry.Register("Nudge", [](const ScreenPassSettings& s, PictureComposite& out) {
        out.offset += Vec2{s.GetFloat("dx"), 0.f};
    });
    ScreenPassSettings nudge("Nudge");
    nudge.SetFloat("dx", 7.f);
    const ScreenPassSettings passes[] = {nudge};
    // The square's left edge is at 630 without a pass, and the offset of 7 canvas pixels brings it
    // to 637.
    EXPECT_EQ(test::BoxOfNot(Frame(passes), Rgb{}).x, 637);
}

}  // namespace
}  // namespace ms
