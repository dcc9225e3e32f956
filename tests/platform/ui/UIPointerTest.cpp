/*
 * Exercises pointer input and layout of the canvas UI. The input tests build one JSON scene, step
 * the engine once, then feed presses and releases to the UI system and read the outcome from the
 * buttons or from a shared call logger that the click handlers call. The last test builds its
 * objects in code and compares computed rectangles with hand-worked ones. Coordinates start at the
 * top left, with y growing downwards.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/CallLogger.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "support/TestEngine.h"
#include "support/UiJson.h"

namespace ms {
namespace {

using nlohmann::json;

json Rect(float x, float y, float w, float h) {
    return test::UiRect(x, y, w, h);
}

// Makes a 100 x 50 button whose click calls Say on the probe with the button's own name. `extra`
// must be an array: its elements are appended as further components.
json ButtonObject(const std::string& name, float x, float y, json extra = json::array()) {
    json comps = {
        Rect(x, y, 100, 50),
        {{"type", "Image"}},
        {{"type", "Button"},
         {"fields", {{"onClick", {{{"target", {{"ref", "Probe"}}}, {"method", "Say"}, {"arg", name}}}}}}}};
    for (auto& c : extra) comps.push_back(c);
    return {{"name", name}, {"components", comps}};
}

// A canvas with: a button A; a group "Locked" (not interactable) holding button B; a
// group "Ghost" (does not block rays) holding button C over a world-only area; and a
// panel D drawn over the right half of button E.
json UiScene() {
    // Children are listed in drawing order, so D must stay after E: D spans x 650..750 and E
    // 600..700, which leaves E uncovered from 600 to 650.
    return {{"objects",
             {{{"name", "Probe"}, {"components", {{{"type", "CallLogger"}}}}},
              {{"name", "Canvas"},
               {"components", {{{"type", "Canvas"}}}},
               {"children",
                {ButtonObject("A", 0, 0),
                 {{"name", "Locked"},
                  {"components", {{{"type", "CanvasGroup"}, {"fields", {{"interactable", false}}}}}},
                  {"children", {ButtonObject("B", 200, 0)}}},
                 {{"name", "Ghost"},
                  {"components", {{{"type", "CanvasGroup"}, {"fields", {{"blocksRaycasts", false}}}}}},
                  {"children", {ButtonObject("C", 400, 0)}}},
                 ButtonObject("E", 600, 0),
                 {{"name", "D"}, {"components", {Rect(650, 0, 100, 50), {{"type", "Image"}}}}}}}}}}};
}

TEST(UIPointer, HitTestingHonoursGroupsAndDrawingOrder) {
    test::TestEngine engine(UiScene());
    engine.Step();
    UISystem& ui = engine.scene().Service<UISystem>();
    CallLogger* probe = engine.scene().Find("Probe")->GetComponent<CallLogger>();
    struct Case {
        const char* what;
        Vec2 at;
        int clicks;  // probe calls after the tap
        bool overUI;
    };
    // (450, 25) lies inside C, yet neither counts as UI nor clicks. (700, 25) lies in D, which has
    // an Image but no Button, so the tap calls nobody.
    const Case cases[] = {
        {"a plain button clicks", {50, 25}, 1, true},
        {"a non-interactable group blocks but does not click", {250, 25}, 0, true},
        {"a group that does not block lets the pointer through to the world", {450, 25}, 0, false},
        {"the panel drawn later covers the right half of E", {700, 25}, 0, true},
        {"the left half of E is still E", {610, 25}, 1, true},
        {"empty canvas space is not UI", {50, 500}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The probe keeps counting across the cases, so only the increase is compared.
        const int before = probe->calls;
        EXPECT_EQ(ui.PointerOverUI(c.at), c.overUI);
        ui.PointerDown(c.at);
        ui.PointerUp(c.at);
        EXPECT_EQ(probe->calls - before, c.clicks);
    }
}

TEST(UIPointer, AClickNeedsTheReleaseOverThePressedButton) {
    test::TestEngine engine(UiScene());
    engine.Step();
    UISystem& ui = engine.scene().Service<UISystem>();
    CallLogger* probe = engine.scene().Find("Probe")->GetComponent<CallLogger>();
    Button* a = engine.scene().Find("Canvas/A")->GetComponent<Button>();
    ui.PointerDown({50, 25});
    EXPECT_TRUE(a->isPressed());
    ui.PointerUp({50, 300});  // dragged off before letting go
    EXPECT_FALSE(a->isPressed());
    EXPECT_EQ(probe->calls, 0);
    // Deactivating the button's object mid-press releases it.
    ui.PointerDown({50, 25});
    // No PointerUp is sent for this press; the deactivation alone has to clear it.
    a->gameObject().SetActive(false);
    EXPECT_FALSE(a->isPressed());
}

TEST(UIPointer, TwoFingersHoldAndTapDifferentButtons) {
    test::TestEngine engine(UiScene());
    engine.Step();
    UISystem& ui = engine.scene().Service<UISystem>();
    Button* a = engine.scene().Find("Canvas/A")->GetComponent<Button>();
    Button* e = engine.scene().Find("Canvas/E")->GetComponent<Button>();
    // The second argument tells the fingers apart, so a release has to be matched to the press
    // with the same id.
    ui.PointerDown({50, 25}, 1);   // one finger holds A (say, "right")
    ui.PointerDown({610, 25}, 2);  // another taps E (say, "jump")
    ui.PointerUp({610, 25}, 2);
    EXPECT_TRUE(a->isPressed()) << "the second finger's release must not release the first";
    EXPECT_FALSE(e->isPressed());
    EXPECT_EQ(e->clickCount(), 1);
    ui.PointerUp({50, 25}, 1);
    EXPECT_FALSE(a->isPressed());
    EXPECT_EQ(a->clickCount(), 1);
}

TEST(UIPointer, LayoutAnchorsStretchAndPivot) {
    test::TestEngine engine;
    GameObject* canvas = engine.scene().CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = engine.scene().CreateGameObject("Panel", &canvas->transform());
    auto* prt = panel->AddComponent<RectTransform>();
    // With anchors at opposite corners the offsets are insets from the canvas edges: 10 left, 20
    // top, 30 right, 40 bottom. On the 1280 x 720 canvas that leaves 1240 x 660 at (10, 20).
    prt->anchorMin = {0, 0};
    prt->anchorMax = {1, 1};
    prt->offsetMin = {10, 20};
    prt->offsetMax = {30, 40};
    GameObject* icon = engine.scene().CreateGameObject("Icon", &panel->transform());
    auto* irt = icon->AddComponent<RectTransform>();
    irt->anchorMin = irt->anchorMax = {1, 0};  // top-right corner of the panel
    irt->pivot = {1, 0};
    irt->size = {64, 32};
    irt->anchoredPosition = {-5, 5};
    DrawRect p = prt->CanvasRect();
    EXPECT_FLOAT_EQ(p.x, 10);
    EXPECT_FLOAT_EQ(p.y, 20);
    EXPECT_FLOAT_EQ(p.w, 1280 - 40);
    EXPECT_FLOAT_EQ(p.h, 720 - 60);
    DrawRect i = irt->CanvasRect();
    // The panel's right edge is 10 + 1240 = 1250. The position moves the pivot 5 left to 1245, and
    // as the pivot is on the icon's own right edge, the icon starts 64 further left, at 1181. Its
    // top is 20 + 5 = 25.
    EXPECT_FLOAT_EQ(i.x, 10 + 1240 - 5 - 64);
    EXPECT_FLOAT_EQ(i.y, 25);
    EXPECT_FLOAT_EQ(i.w, 64);
}

}  // namespace
}  // namespace ms
