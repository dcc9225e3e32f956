/*
 * Drives floating texts in a small live scene and checks where they sit, how long they last and
 * what they say. The fixture builds a camera, a canvas with an inset menu, a pool and a
 * FloatingTextManager; a test then shows a text through the manager or through a GameManager and
 * searches the scene for the active copy. Its pivot in canvas space is compared with the camera's
 * projection of the world point, so both sides must use the same coordinates. Stepping the engine
 * matters, because position, fade and removal are checked after frames have passed. The last test
 * needs no scene and covers the parameter struct's defaults and its loading from JSON.
 */
#include <gtest/gtest.h>

#include "core/AutoDestroy.h"
#include "core/FloatingText.h"
#include "core/FloatingTextManager.h"
#include "core/GameManager.h"
#include "core/SpawnSystemHelper.h"
#include "platform/data/Prefab.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"
#include "ui/MenuManager.h"

namespace ms {
namespace {

// The floating-text template: a text element with its follower, put away after 1 s.
PrefabRef TextTemplate() {
    PrefabRef ref;
    // The prefab is built from JSON in memory. With onlyDisactive set, the copy is switched off
    // after its second and stays in the scene, so a test may still read the object through its
    // pointer afterwards.
    ref.prefab = std::make_shared<Prefab>(
        "prefabs/test/FloatingText.json",
        nlohmann::json{
            {"name", "FloatingText"},
            {"components",
             {{{"type", "RectTransform"}, {"fields", {{"size", {200, 40}}}}},
              {{"type", "Text"}},
              {{"type", "FloatingText"}},
              {{"type", "AutoDestroy"}, {"fields", {{"onlyDisactive", true}, {"destroyAfterTime", 1}}}}}}});
    return ref;
}

// Scene shared by the tests below. The menu is a child of the canvas and carries the MenuManager,
// since shown texts are parented to it.
class FloatingTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Scene& s = engine.scene();
        GameObject* cam = s.CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        // The canvas's HUD area is inset, so a text placed by its own anchored position
        // alone would be off by the inset.
        GameObject* canvas = s.CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
        auto* crt = canvas->AddComponent<RectTransform>();
        crt->anchorMin = {0, 0};
        crt->anchorMax = {1, 1};
        GameObject* menu = s.CreateGameObject("Menu", &canvas->transform());
        auto* mrt = menu->AddComponent<RectTransform>();
        // Anchors from 0 to 1 stretch the menu over the whole canvas, and the offset below then
        // pushes one corner in by 40 and 30 to make the inset.
        mrt->anchorMin = {0, 0};
        mrt->anchorMax = {1, 1};
        mrt->offsetMin = {40, 30};
        menu->AddComponent<MenuManager>();
        GameObject* pool = s.CreateGameObject("Pool");
        // The pool is inactive while its lists are filled, so the helper wakes up with its
        // templates and counts already in place.
        pool->SetActive(false);
        auto* helper = pool->AddComponent<SpawnSystemHelper>();
        helper->objectsToPreload = {TextTemplate()};
        // Runs parallel to objectsToPreload: entry 0 asks for two copies of template 0.
        helper->objectsToPreloadTimes = {2};
        pool->SetActive(true);
        manager = s.CreateGameObject("Texts")->AddComponent<FloatingTextManager>();
        manager->FloatingText = TextTemplate();
        engine.Step();
    }

    // Canvas point of the text element's pivot.
    static Vec2 PivotOnCanvas(GameObject& text) {
        auto* rt = text.GetComponent<RectTransform>();
        // The pivot is a fraction of the rectangle's size. A text 200 wide whose rectangle starts
        // at x 300, with pivot.x 0.5, gives 300 + 200 * 0.5 = 400.
        DrawRect r = rt->CanvasRect();
        return {r.x + r.w * rt->pivot.x, r.y + r.h * rt->pivot.y};
    }
    static void ExpectNear(Vec2 a, Vec2 b) {
        // The two points come from different float calculations, so a hundredth of a canvas unit
        // is allowed between them.
        EXPECT_NEAR(a.x, b.x, 0.01f);
        EXPECT_NEAR(a.y, b.y, 0.01f);
    }

    test::TestEngine engine;
    // Both pointers refer to components owned by the engine's scene and are filled in by SetUp.
    Camera* camera = nullptr;
    FloatingTextManager* manager = nullptr;
};

// The text has to follow its world point on screen: when the camera moves, the canvas position
// must be recomputed, and the text must not ride along with the view.
TEST_F(FloatingTextTest, TextStaysOverItsWorldPointWhileTheCameraMoves) {
    FloatingTextParameter para;
    para.message = "需要钥匙";
    manager->ShowText(para, {2, 0});
    GameObject* shown = nullptr;
    // Preloaded copies are in the scene too but inactive, so activeSelf singles out the one being
    // shown.
    for (GameObject* o : engine.scene().objects())
        if (o->GetComponent<FloatingText>() && o->activeSelf()) shown = o;
    ASSERT_NE(shown, nullptr);
    Text* text = shown->GetComponent<Text>();
    EXPECT_EQ(text->text, "需要钥匙");
    EXPECT_EQ(text->color, para.textColor);
    EXPECT_EQ(shown->transform().parent(), &MenuManager::Instance->transform());
    // ShowText adds the parameter's offset to the given point: (2, 0) plus the default (0, 1) puts
    // the text over (2, 1).
    const Vec2 world = Vec2{2, 0} + para.localTextOffset;
    ExpectNear(PivotOnCanvas(*shown), camera->WorldToScreenPoint(world));

    for (Vec2 cameraAt : {Vec2{3, 0}, Vec2{3, 2}, Vec2{-5, -1}}) {
        SCOPED_TRACE("camera at " + std::to_string(cameraAt.x) + ", " + std::to_string(cameraAt.y));
        camera->transform().SetPosition(cameraAt);
        // A frame has to run after the camera moves, because the follower updates the text's
        // position during the step.
        engine.Step();
        ExpectNear(PivotOnCanvas(*shown), camera->WorldToScreenPoint(world));
    }
    // Three frames went by in the loop, so these 60 bring the total to 63 and carry the text past
    // its lifetime.
    engine.Step(60);
    EXPECT_FALSE(shown->activeSelf()) << "back in the pool after its second";
}

// The shipped template rises and fades over its second instead of popping in and out.
TEST_F(FloatingTextTest, TheShippedTextRisesAndFades) {
    GameManager* game = engine.scene().CreateGameObject("Game")->AddComponent<GameManager>();
    game->FloatingText = PrefabRef{Resources::LoadPrefab("prefabs/core/FloatingText.json"), {}};
    game->ShowFloatingText("门开了!", {1, 1}, Color::White());
    GameObject* shown = nullptr;
    // Matching the message as well as the active state makes sure the text found is the one shown
    // here.
    for (GameObject* o : engine.scene().objects())
        if (o->GetComponent<FloatingText>() && o->activeSelf() && o->GetComponent<Text>()->text == "门开了!")
            shown = o;
    ASSERT_NE(shown, nullptr);
    const Vec2 at = camera->WorldToScreenPoint({1, 1});
    // Starting values chosen so the first sample can pass: one unit of slack in y, and an alpha
    // above any real one.
    float lastY = at.y + 1, lastAlpha = 2;
    for (int frame = 1; frame <= 55; frame += 6) {
        // One step first and six after that keep `frame` equal to the number of frames run: 1, 7,
        // 13 and so on up to 55, just before the text is put away.
        engine.Step(frame == 1 ? 1 : 6);
        SCOPED_TRACE(frame);
        const Vec2 pivot = PivotOnCanvas(*shown);
        const float alpha = shown->GetComponent<Text>()->color.a;
        // Canvas y grows downwards, so a rising text has a falling y. Alpha may hold still between
        // samples, hence the weaker comparison below.
        EXPECT_LT(pivot.y, lastY) << "rising";
        EXPECT_LE(alpha, lastAlpha);
        lastY = pivot.y;
        lastAlpha = alpha;
    }
    EXPECT_LT(lastY, at.y - 60) << "about 70 px up at the end";
    EXPECT_LT(lastAlpha, 0.1f) << "faded out before it goes";
}

// GameManager takes the world point as given and adds no offset, unlike the manager's ShowText
// with its default parameter.
TEST_F(FloatingTextTest, GameManagerShowsACopyAnchoredAtAWorldPoint) {
    GameManager* game = engine.scene().CreateGameObject("Game")->AddComponent<GameManager>();
    game->FloatingText = TextTemplate();
    game->ShowFloatingText("+10", {-1, 2}, Color::Red());
    GameObject* shown = nullptr;
    for (GameObject* o : engine.scene().objects())
        if (o->GetComponent<FloatingText>() && o->activeSelf()) shown = o;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetComponent<Text>()->text, "+10");
    EXPECT_EQ(shown->GetComponent<FloatingText>()->currentPos, (Vec2{-1, 2}));
    camera->transform().SetPosition({4, 1});
    engine.Step();
    ExpectNear(PivotOnCanvas(*shown), camera->WorldToScreenPoint({-1, 2}));
}

// An empty template reference must end in a single error line, and the call must return normally.
TEST_F(FloatingTextTest, WithoutATemplateOnlyTheErrorLine) {
    manager->FloatingText = {};
    LogCapture log;
    Log::SetQuiet(true);
    manager->ShowText({}, {0, 0});
    Log::SetQuiet(false);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, "Need place FloatingText to GameManage object");
}

// Loading writes into an object that already holds values, so keys missing from the JSON leave
// their fields as they were.
TEST(FloatingTextParameter, DefaultsAndDataForm) {
    FloatingTextParameter p;
    EXPECT_EQ(p.message, "MESSAGE");
    EXPECT_EQ(p.localTextOffset, (Vec2{0, 1}));
    EXPECT_EQ(p.textColor, (Color{1, 0.92156863f, 0.015686275f, 1}));
    // One context serves both loads and its error count adds up: 0 after the good data, 1 after
    // the misspelt key.
    LoadContext ctx;
    ASSERT_TRUE(FieldCodec<FloatingTextParameter>::Load(
        nlohmann::json{{"message", "门锁着"}, {"localTextOffset", {1, 2}}}, p, ctx));
    EXPECT_EQ(ctx.errors, 0);
    EXPECT_EQ(p.message, "门锁着");
    EXPECT_EQ(p.localTextOffset, (Vec2{1, 2}));
    EXPECT_EQ(p.textColor, FloatingTextParameter{}.textColor) << "an absent key keeps its default";
    Log::SetQuiet(true);
    FieldCodec<FloatingTextParameter>::Load(nlohmann::json{{"mesage", "x"}}, p, ctx);
    Log::SetQuiet(false);
    EXPECT_EQ(ctx.errors, 1) << "a misspelt key is reported";
}

}  // namespace
}  // namespace ms
