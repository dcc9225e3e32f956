// The menu buttons with the dart effect, on the shipped effect (prefabs/ui/MenuDart.json:
// the dart hits 0.2 s after the click and the effect goes 0.15 s later) and spark.
#include <gtest/gtest.h>

#include "input/BtnShowDartHitFX.h"
#include "input/DartButtonManager.h"
#include "input/DartButtonUI.h"
#include "input/DartChooseUiFx.h"
#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "support/TestEngine.h"
#include "support/UiJson.h"

namespace ms {

// What the buttons call: every call with its argument.
class DartTarget : public Component {
    MS_COMPONENT(DartTarget, Component)
  public:
    std::vector<bool> opens;
    int plays = 0;
    void Open(bool value) { opens.push_back(value); }
    void Play() { ++plays; }
    static void Reflect(TypeBuilder<DartTarget>& t) {
        t.Method("Open", &DartTarget::Open).Method("Play", &DartTarget::Play);
    }
};
MS_REGISTER_COMPONENT(DartTarget)

namespace {

using nlohmann::json;

json Rect(float x, float y, float w, float h) {
    return test::UiRect(x, y, w, h);
}

json ButtonAt(const std::string& name, float x, float y, json behaviour) {
    return {{"name", name},
            {"components", {Rect(x, y, 200, 100), {{"type", "Image"}}, {{"type", "Button"}}, behaviour}}};
}

json DartButton(const std::string& message, bool value) {
    return {{"type", "DartButtonUI"},
            {"fields", {{"target", {{"ref", "Target"}}}, {"message", message}, {"setValue", value}}}};
}

json Scene() {
    json fx = {
        {"name", "Fx"},
        {"components",
         {{{"type", "RectTransform"},
           {"fields",
            {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"offsetMin", {0, 0}}, {"offsetMax", {0, 0}}}}},
          {{"type", "DartButtonManager"}, {"fields", {{"dartUiFx", "prefabs/ui/MenuDart.json"}}}}}}};
    json hit = {{"type", "BtnShowDartHitFX"},
                {"fields",
                 {{"dartFX", "prefabs/ui/MenuDartSpark.json"},
                  {"targetScript", {{"ref", "Target"}}},
                  {"timeCallFunction", 0.25},
                  {"functionCall", "Play"}}}};
    return {{"objects",
             {{{"name", "Target"}, {"components", {{{"type", "DartTarget"}}}}},
              {{"name", "Canvas"},
               {"components", {{{"type", "Canvas"}}, Rect(0, 0, 1280, 720)}},
               {"children",
                {ButtonAt("Yes", 0, 0, DartButton("Open", true)),
                 ButtonAt("No", 300, 0, DartButton("Open", false)),
                 ButtonAt("Missing", 600, 0, DartButton("NoSuchOperation", true)),
                 ButtonAt("Hit", 0, 300, hit), fx}}}}}};
}

class DartButtons : public ::testing::Test {
  protected:
    void SetUp() override { engine.Step(); }
    void Tap(const std::string& name) {
        const DrawRect r = engine.scene().Find("Canvas/" + name)->GetComponent<RectTransform>()->CanvasRect();
        const Vec2 p{r.x + r.w / 2, r.y + r.h / 2};
        UISystem& ui = engine.scene().Service<UISystem>();
        ui.PointerDown(p);
        ui.PointerUp(p);
    }
    size_t Count(const std::string& objectName) {
        size_t n = 0;
        for (const GameObject* o : engine.scene().objects())
            if (o->name() == objectName && o->activeInHierarchy()) ++n;
        return n;
    }
    DartTarget& target() { return *engine.scene().Find("Target")->GetComponent<DartTarget>(); }

    test::TestEngine engine{Scene()};
};

// One dart flies at a time; its button acts once, after the hit, with its value; a tap on
// another button meanwhile is lost, and the next tap after the effect works.
TEST_F(DartButtons, OneDartAtATimeAndTheActionFollowsTheHitOnce) {
    Tap("Yes");
    engine.Step();
    Tap("No");
    engine.Step();
    EXPECT_EQ(Count("MenuDart"), 1u);
    engine.Step(8);  // 0.17 s: still flying
    EXPECT_EQ(Count("MenuDartSpark"), 0u);
    EXPECT_TRUE(target().opens.empty());
    engine.Step(5);  // 0.25 s: hit, the spark shows, the action waits
    EXPECT_EQ(Count("MenuDartSpark"), 1u);
    EXPECT_TRUE(target().opens.empty());
    engine.Step(10);  // 0.42 s: the effect is gone and the button acted
    EXPECT_EQ(Count("MenuDart"), 0u);
    EXPECT_EQ(target().opens, std::vector<bool>{true});
    engine.Step(60);
    EXPECT_EQ(target().opens, std::vector<bool>{true}) << "once";
    EXPECT_FALSE(DartButtonManager::Instance->isWorking());

    Tap("No");
    engine.Step(30);
    EXPECT_EQ(target().opens, (std::vector<bool>{true, false}));
}

TEST_F(DartButtons, AMissingOperationDoesNothingAndFreesTheNextDart) {
    LogCapture log;
    Tap("Missing");
    engine.Step(30);
    EXPECT_TRUE(target().opens.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0) << "silently nothing";
    Tap("Yes");
    engine.Step(30);
    EXPECT_EQ(target().opens, std::vector<bool>{true});
}

// The delayed call of BtnShowDartHitFX: a spark under the button at each tap, one call per
// finished wait (a new tap starts it again), none once the button is turned off.
TEST_F(DartButtons, TheDelayedCallRestartsOnATapAndIsCancelledWhenTheButtonGoes) {
    Tap("Hit");
    engine.Step();
    EXPECT_EQ(engine.scene().Find("Canvas/Hit/MenuDartSpark") != nullptr, true)
        << "the spark is the button's child";
    engine.Step(16);  // 0.28 s
    EXPECT_EQ(target().plays, 1);

    Tap("Hit");
    engine.Step(9);  // 0.15 s
    Tap("Hit");
    engine.Step(12);  // 0.35 s after the first tap, 0.2 s after the second
    EXPECT_EQ(target().plays, 1);
    engine.Step(6);
    EXPECT_EQ(target().plays, 2);

    Tap("Hit");
    engine.Step(6);
    GameObject* button = engine.scene().Find("Canvas/Hit");
    button->SetActive(false);
    engine.Step(60);
    button->SetActive(true);
    engine.Step(60);
    EXPECT_EQ(target().plays, 2);
}

}  // namespace
}  // namespace ms
