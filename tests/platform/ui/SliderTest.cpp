/*
 * Checks how a slider turns pointer positions into a value between 0 and 1 and hands changes on.
 * The mapping is tested first as a plain function; the other tests build a small scene from JSON,
 * step the engine once and send pointer events through the UI system. The slider's listener is a
 * progress bar, so reading the bar shows whether a change was announced and with which value.
 */
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UISystem.h"
#include "support/TestEngine.h"
#include "support/UiJson.h"

namespace ms {
namespace {

using nlohmann::json;

TEST(Slider, ValueFollowsTheTrackAndStopsAtItsEnds) {
    const DrawRect track{100, 50, 400, 40};
    struct Case {
        float x;
        float value;
    };
    // The value is the distance from the left edge over the width, cut to 0..1: x 400 gives (400 -
    // 100) / 400 = 0.75, while x 900 gives 2 and is cut to 1.
    const Case cases[] = {{100, 0}, {300, 0.5f}, {400, 0.75f}, {500, 1}, {20, 0}, {900, 1}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Slider::ValueAt(track, c.x), c.value) << "x " << c.x;
    EXPECT_EQ(Slider::ValueAt({100, 50, 0, 40}, 100), 0.f) << "a track without width";
}

// A slider at x 100..500 (y 50..90) whose changes go to a probe bar; a button-free group
// can lock it.
json SliderScene(bool locked) {
    const auto rect = test::UiRect;
    // nlohmann::json reads a braced list as an object only if every element is a pair starting
    // with a string, and as an array otherwise; the brace levels below depend on that.
    json slider = {
        {"name", "Slider"},
        {"components",
         {rect(100, 50, 400, 40),
          {{"type", "Image"}},
          {{"type", "Slider"},
           {"fields",
            {{"value", 0.2},
             {"fill", {{"ref", "Canvas/Group/Slider/Fill"}}},
             {"onValueChanged", {{{"target", {{"ref", "Probe"}}}, {"method", "SetValue"}}}}}}}}},
        {"children",
         {{{"name", "Fill"},
           {"components",
            {rect(0, 0, 400, 40), {{"type", "Image"}, {"fields", {{"raycastTarget", false}}}}}}}}}};
    return {{"objects",
             {{{"name", "Probe"}, {"components", {{{"type", "ProgressBar"}}}}},
              {{"name", "Canvas"},
               {"components", {{{"type", "Canvas"}}}},
               {"children",
                {{{"name", "Group"},
                  {"components", {{{"type", "CanvasGroup"}, {"fields", {{"interactable", !locked}}}}}},
                  {"children", {slider}}}}}}}}};
}

TEST(Slider, APressSetsTheValueAndADragFollowsUntilRelease) {
    test::TestEngine engine(SliderScene(false));
    engine.Step();
    UISystem& ui = engine.scene().Service<UISystem>();
    Slider* slider = engine.scene().Find("Canvas/Group/Slider")->GetComponent<Slider>();
    ProgressBar* probe = engine.scene().Find("Probe")->GetComponent<ProgressBar>();

    ui.PointerDown({200, 70}, 1);  // a finger on the track
    EXPECT_FLOAT_EQ(slider->value, 0.25f);
    EXPECT_FLOAT_EQ(probe->value, 0.25f) << "the change is handed on with its value";
    ui.PointerMove({1000, 300}, 1);  // off the track, far right: still this finger's drag
    EXPECT_FLOAT_EQ(slider->value, 1.f);
    ui.PointerMove({-50, 70}, 1);
    EXPECT_FLOAT_EQ(slider->value, 0.f);
    EXPECT_FLOAT_EQ(probe->value, 0.f);
    // x 400 would give 0.75, so a value still at 0 shows that the move was ignored.
    ui.PointerMove({400, 70}, 2);  // another finger that pressed nothing drags nothing
    EXPECT_FLOAT_EQ(slider->value, 0.f);
    ui.PointerUp({-50, 70}, 1);
    ui.PointerMove({400, 70}, 1);  // released: moving no longer drags
    EXPECT_FLOAT_EQ(slider->value, 0.f);
    engine.Step();
    EXPECT_FLOAT_EQ(engine.scene().Find("Canvas/Group/Slider/Fill")->GetComponent<Image>()->fillAmount, 0.f);

    // Showing a stored value calls nobody; an unchanged value calls nobody either.
    probe->value = 0.5f;
    // The 0.5 in the probe differs from the slider's values, so a call to its SetValue would show.
    slider->SetValueWithoutNotify(0.8f);
    slider->SetValue(0.8f);
    EXPECT_FLOAT_EQ(probe->value, 0.5f);
    // 3 is cut to 1 before it is handed on, and since 1 differs from 0.8 the listener is called.
    slider->SetValue(3.f);
    EXPECT_FLOAT_EQ(slider->value, 1.f);
    EXPECT_FLOAT_EQ(probe->value, 1.f);
}

TEST(Slider, ALockedGroupKeepsTheValue) {
    test::TestEngine engine(SliderScene(true));
    engine.Step();
    UISystem& ui = engine.scene().Service<UISystem>();
    // These points would give 0.75 and 0.875; the slider has to keep the 0.2 from the scene
    // instead.
    ui.PointerDown({400, 70});
    ui.PointerMove({450, 70});
    ui.PointerUp({450, 70});
    EXPECT_FLOAT_EQ(engine.scene().Find("Canvas/Group/Slider")->GetComponent<Slider>()->value, 0.2f);
    EXPECT_FLOAT_EQ(engine.scene().Find("Probe")->GetComponent<ProgressBar>()->value, 0.f);
}

}  // namespace
}  // namespace ms
