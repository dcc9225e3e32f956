/*
 * Exercises text drawing through FontCache on a headless device: glyph coverage, tint, alignment,
 * measuring, wrapping, eviction and a font that cannot be opened. The fixture builds the device
 * first and the cache on its renderer. Pixel checks go through Draw, which paints one string on a
 * black canvas and reads it back, so a non-black pixel means text; the other checks compare
 * Measure, Layout and Render with one another. The eviction test makes its own small cache, and
 * the missing-font test does without the fixture, so it needs no installed font.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/FontCache.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderTestSupport.h"

namespace ms {
namespace {

using test::At;
using test::Rgb;

class FontCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A failed ASSERT in SetUp makes gtest skip the test body, so the tests use device and
        // fonts without checking them again.
        device = GraphicsDevice::CreateHeadless();
        ASSERT_NE(device, nullptr);
        fonts = std::make_unique<FontCache>(device->Renderer());
        ASSERT_FALSE(fonts->FontPath().empty()) << "fonts-wqy-microhei is not installed";
        ASSERT_TRUE(fonts->IsAvailable());
    }
    // The cache was built on the device's renderer, so it goes first, while that renderer still
    // exists.
    void TearDown() override { fonts.reset(); }

    // The text is only queued until Flush, which has to follow BeginFrame: clearing to black
    // afterwards would wipe it. NewFrame is the point where the cache trims old images, so it runs
    // before this frame's text is made.
    PixelImage Draw(std::string_view text, const TextStyle& style, const DrawRect& rect) {
        fonts->NewFrame();
        DrawList ui(DrawSpace::Canvas);
        fonts->DrawText(ui, text, style, rect, {});
        device->BeginFrame(Color::Black());
        ui.Flush(device->Renderer(), GraphicsDevice::CanvasView());
        return device->ReadCanvas();
    }
    static int Lit(const PixelImage& img) {
        int n = 0;
        // The mask drops alpha, so opaque black (0xFF000000) counts as unlit.
        for (uint32_t p : img.argb) n += (p & 0xFFFFFF) != 0;
        return n;
    }

    std::unique_ptr<GraphicsDevice> device;
    std::unique_ptr<FontCache> fonts;
};

TEST_F(FontCacheTest, ChineseTextRendersRealGlyphs) {
    EXPECT_TRUE(fonts->HasGlyph(U'你'));
    EXPECT_TRUE(fonts->HasGlyph(U'好'));
    EXPECT_FALSE(fonts->HasGlyph(U'\U0001F600'));  // no emoji in this font: the check can say no

    TextStyle style;
    style.size = 48;
    const PixelImage both = Draw("你好", style, {100, 100, 400, 100});
    const PixelImage ni = Draw("你", style, {100, 100, 400, 100});
    const PixelImage hao = Draw("好", style, {100, 100, 400, 100});
    EXPECT_GT(Lit(both), 200);
    EXPECT_GT(Lit(ni), 100);
    EXPECT_GT(Lit(hao), 100);
    // Two different characters draw two different shapes: neither is the missing-glyph box.
    EXPECT_NE(ni.argb, hao.argb);
    // Both are one line at the same size, so their heights must agree even though the glyphs
    // differ.
    const Sprite a = fonts->Render("你", 48), b = fonts->Render("好", 48);
    const Sprite latin = fonts->Render("Hi", 48);
    EXPECT_GT(a.w, 30);
    EXPECT_GT(latin.w, 20);
    EXPECT_EQ(a.h, b.h);
}

TEST_F(FontCacheTest, TextIsTintedByItsColour) {
    TextStyle style;
    style.size = 40;
    style.color = Color{1, 0.5f, 0, 1};
    const PixelImage img = Draw("Moonstep", style, {0, 0, 600, 100});
    int lit = 0;
    for (uint32_t p : img.argb) {
        const Rgb c = test::ToRgb(p);
        if (c == Rgb{}) continue;
        ++lit;
        EXPECT_EQ(c.b, 0);
        // Soft glyph edges scale all channels alike over black, so green stays near half of red:
        // where red is 255, green may reach 255 / 2 + 1 = 128.
        EXPECT_LE(c.g, c.r / 2 + 1);
    }
    EXPECT_GT(lit, 100);
}

TEST_F(FontCacheTest, AlignmentPlacesTheTextInsideItsRectangle) {
    const DrawRect rect{200, 100, 600, 200};
    const Vec2 size = fonts->Measure("Align", 32);
    struct Case {
        TextAlign align;
        TextVAlign valign;
        float left, top;
    };
    // The rectangle spans x 200 to 800 and y 100 to 300: centring halves the space left over, and
    // the last case counts back from the far edges.
    const Case cases[] = {
        {TextAlign::Left, TextVAlign::Top, 200, 100},
        {TextAlign::Centre, TextVAlign::Middle, 200 + (600 - size.x) / 2, 100 + (200 - size.y) / 2},
        {TextAlign::Right, TextVAlign::Bottom, 800 - size.x, 300 - size.y},
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.size = 32;
        style.align = c.align;
        style.valign = c.valign;
        const test::Box box = test::BoxOfNot(Draw("Align", style, rect), Rgb{});
        ASSERT_GT(box.w, 0);
        // Glyph ink sits a little inside the text's box (side bearings, ascent).
        EXPECT_GE(box.x, c.left - 1);
        EXPECT_LE(box.x, c.left + 6);
        EXPECT_LE(box.x + box.w, c.left + size.x + 1);
        // The gap above the ink gets no upper limit, unlike the gap at the left, because it
        // depends on the font's ascent and on how tall these letters are.
        EXPECT_GE(box.y, c.top - 1);
        EXPECT_LE(box.y + box.h, c.top + size.y + 1);
    }
}

TEST_F(FontCacheTest, MeasureMatchesTheDrawnImage) {
    for (std::string_view text : {"Hello", "你好，世界", "two\nlines"}) {
        const Vec2 m = fonts->Measure(text, 28);
        const Sprite s = fonts->Render(text, 28);
        EXPECT_EQ(static_cast<int>(m.x), s.w) << text;
        EXPECT_EQ(static_cast<int>(m.y), s.h) << text;
    }
    EXPECT_EQ(fonts->Measure("", 28), Vec2{});
}

TEST_F(FontCacheTest, WrappingBreaksAtSpacesAndBetweenChineseCharacters) {
    const int size = 24;
    const float oneTwo = fonts->Measure("one two", size).x;
    // Two pixels of slack let "one two" fit but not the third word; the newline takes the place of
    // the space at the break.
    EXPECT_EQ(fonts->Layout("one two three", size, oneTwo + 2), "one two\nthree");
    // A width of 0 turns wrapping off.
    EXPECT_EQ(fonts->Layout("one two three", size, 0), "one two three");
    // A word wider than the line is cut where it must be.
    const std::string cut = fonts->Layout("abcdefghij", size, fonts->Measure("abcd", size).x + 1);
    EXPECT_EQ(cut.substr(0, cut.find('\n')), "abcd");

    const float twoChars = fonts->Measure("你好", size).x;
    EXPECT_EQ(fonts->Layout("你好世界再见", size, twoChars + 1), "你好\n世界\n再见");
    // Closing punctuation stays with the character before it.
    const std::string punct = fonts->Layout("你好，世界", size, twoChars + 1);
    // A plain cut after two characters would start the second line with the comma. Only that break
    // is ruled out; where the line breaks instead is left open.
    EXPECT_EQ(punct.find("\n，"), std::string::npos) << punct;

    // Room for three characters a line, so the 15 characters below need 5 lines.
    const float width = 3 * fonts->Measure("你", size).x + 1;
    const std::string laid = fonts->Layout("这是一个用来测试自动换行的句子", size, width);
    size_t start = 0;
    int lines = 0;
    // Walks the lines by hand; the last one has no newline after it, which ends the loop once it
    // has been measured and counted.
    while (start <= laid.size()) {
        const size_t nl = laid.find('\n', start);
        const std::string line = laid.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        EXPECT_LE(fonts->Measure(line, size).x, width) << line;
        ++lines;
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    EXPECT_EQ(lines, 5);
    const Vec2 wrapped = fonts->Measure("这是一个用来测试自动换行的句子", size, width);
    EXPECT_LE(wrapped.x, width);
    EXPECT_EQ(static_cast<int>(wrapped.y), 5 * fonts->LineHeight(size));
}

TEST_F(FontCacheTest, KeepsAtMostTheLimitOfImagesDroppingTheLeastRecentlyUsed) {
    FontCache small(device->Renderer(), FontCache::FindDefaultFont(), 3);
    for (const char* t : {"a", "b", "c", "d", "e"}) small.Render(t, 20);
    EXPECT_EQ(small.CachedCount(), 5u);  // never dropped within a frame
    // Trimming happens here: a and b are the oldest of the five, so c, d and e stay.
    small.NewFrame();
    EXPECT_EQ(small.CachedCount(), 3u);
    small.Render("e", 20);  // still cached: no new entry
    EXPECT_EQ(small.CachedCount(), 3u);
    small.Render("a", 20);  // dropped: made again
    EXPECT_EQ(small.CachedCount(), 4u);
    small.NewFrame();
    EXPECT_EQ(small.CachedCount(), 3u);
    small.Render("c", 20);  // "c" was the least recent of c, d, e, a
    EXPECT_EQ(small.CachedCount(), 4u);
}

TEST(FontCacheMissing, AMissingFontIsOneErrorAndDrawsNothing) {
    auto device = GraphicsDevice::CreateHeadless();
    ASSERT_NE(device, nullptr);
    // Capturing starts before the cache is built, so the single error is counted whether the
    // constructor or the first Render reports it. Quiet mode does not hide messages from the
    // capture.
    LogCapture log;
    Log::SetQuiet(true);
    FontCache fonts(device->Renderer(), "/nonexistent/font.ttc");
    EXPECT_FALSE(fonts.Render("你好", 24).IsValid());
    EXPECT_FALSE(fonts.Render("again", 30).IsValid());
    EXPECT_EQ(fonts.Measure("x", 24), Vec2{});
    Log::SetQuiet(false);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("/nonexistent/font.ttc"));
}

}  // namespace
}  // namespace ms
