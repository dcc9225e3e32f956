/*
 * Runs the camera shakes, the colour and alpha fades and the black-screen components in a real
 * scene, frame by frame, and compares the numbers they leave behind with values worked out by
 * hand. Most tests build an EffectsScene, start an effect, step a counted number of 1/60 s frames
 * and read the state back. Shakes are looked up on the camera object, while the bare fades are
 * routines hosted by a separate runner object. Where an end state is checked exactly, the step
 * count goes a frame or more past the nominal duration, so float rounding in the summed time
 * cannot decide the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "camera/BlackScreenSprite.h"
#include "camera/BlackScreenUI.h"
#include "camera/CameraFadeInEffect.h"
#include "camera/CameraPlay.h"
#include "camera/CameraPlay_Shake.h"
#include "camera/MMFade.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenEffect.h"
#include "platform/render/ScreenPassRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TilemapRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"

namespace ms {
namespace {

// Length of one engine step. The frame counts below are seconds times 60, so 30 steps are half a
// second.
constexpr float kDt = 1.f / 60.f;
// Alpha is 1 so that the fades in the target-kind table, which start at 0, share the same final
// value.
constexpr Color kFadeTarget(0.5f, 0.5f, 0.5f, 1);

// A scene with a main camera at (2, 1) and an object for the routines to run on.
struct EffectsScene {
    test::TestEngine engine;
    Camera* camera = nullptr;
    // Used just as a host for StartRoutine. It sits on its own object, so a test can switch it off
    // without touching the camera or the fade targets.
    Component* runner = nullptr;

    EffectsScene() {
        GameObject* c = engine.scene().CreateGameObject("Main Camera");
        c->SetTag("MainCamera");
        c->transform().SetPosition({2, 1});
        camera = c->AddComponent<Camera>();
        runner = engine.scene().CreateGameObject("Runner")->AddComponent<CameraPlay>();
        // One frame first, so routines started from the test see a frame time as they would
        // when started by a component during a frame.
        engine.Step();
    }
    Scene& scene() { return engine.scene(); }
    // Queries the camera object afresh on each call, so a shake that has ended drops out of the
    // list. Pointers taken from an earlier call should not be used once the shake may have been
    // removed.
    std::vector<CameraPlay_Shake*> Shakes() { return camera->gameObject().GetComponents<CameraPlay_Shake>(); }
    std::vector<ScreenEffect*> Passes() { return camera->gameObject().GetComponents<ScreenEffect>(); }
};

// The expected defaults are duration 1, speed 15 and size 2, filled in from the right: passing
// (0.5, 30) leaves just the size to default.
TEST(CameraPlay, EveryOverloadFillsInTheMissingValues) {
    struct Case {
        const char* call;
        // The lambdas in the table capture nothing, which is what lets them convert to a plain
        // function pointer.
        void (*shake)();
        float duration, speed, size;
    };
    const Case cases[] = {
        {"(0.3, 60, 1.5)", [] { CameraPlay::EarthQuakeShake(0.3f, 60, 1.5f); }, 0.3f, 60, 1.5f},
        {"(0.5, 30)", [] { CameraPlay::EarthQuakeShake(0.5f, 30); }, 0.5f, 30, 2},
        {"(0.7)", [] { CameraPlay::EarthQuakeShake(0.7f); }, 0.7f, 15, 2},
        {"()", [] { CameraPlay::EarthQuakeShake(); }, 1, 15, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // A new scene for each row, because a shake left over from the previous row would break
        // the count of one.
        EffectsScene s;
        c.shake();
        auto shakes = s.Shakes();
        ASSERT_EQ(shakes.size(), 1u);
        EXPECT_FLOAT_EQ(shakes[0]->Duration, c.duration);
        EXPECT_FLOAT_EQ(shakes[0]->Speed, c.speed);
        EXPECT_FLOAT_EQ(shakes[0]->Size, c.size);
    }
}

TEST(CameraPlay, WithoutACameraAShakeIsSkipped) {
    // A bare engine instead of EffectsScene, since that one would bring a main camera. The
    // expected outcome is a log message and a fraction of 0 rather than a crash.
    test::TestEngine engine;
    LogCapture log;
    CameraPlay::EarthQuakeShake();
    EXPECT_TRUE(log.Contains("no camera in the scene"));
    EXPECT_FLOAT_EQ(CameraPlay::PosScreenX({0, 0}), 0);
}

// Two shakes started close together both move the picture (their offsets add up), and
// each ends after its own duration.
TEST(CameraPlay, OverlappingShakesAddUpAndEndOnTheirOwn) {
    EffectsScene s;
    CameraPlay::EarthQuakeShake(0.5f, 15, 2);
    // The six-frame gap gives the two shakes different clocks, so the sum checked below cannot
    // pass by using one time for both.
    s.engine.Step(6);
    CameraPlay::EarthQuakeShake(1.0f, 40, 1);
    s.engine.Step();
    auto passes = s.Passes();
    ASSERT_EQ(passes.size(), 2u);
    std::vector<ScreenPassSettings> frame;
    for (ScreenEffect* p : passes) {
        EXPECT_EQ(p->shader, "CameraPlay/Shake");
        frame.push_back(p->Settings());
    }
    const auto shakes = s.Shakes();
    ASSERT_EQ(shakes.size(), 2u);
    // The pass receives the component's Size scaled by 0.008: size 2 becomes 0.016 and size 1
    // becomes 0.008. The ShakeOffset calls below take these scaled values, not the component's
    // own.
    EXPECT_FLOAT_EQ(frame[0].GetFloat("size"), 2 * 0.008f);
    EXPECT_FLOAT_EQ(frame[1].GetFloat("size"), 1 * 0.008f);
    EXPECT_FLOAT_EQ(frame[1].GetFloat("speed"), 40);
    EXPECT_FLOAT_EQ(frame[0].GetFloat("time"), shakes[0]->TimeX);

    ScreenPassRegistry registry;
    const Vec2 together = registry.Compose(frame).offset;
    const Vec2 first = ScreenPassRegistry::ShakeOffset(15, 0.016f, shakes[0]->TimeX);
    const Vec2 second = ScreenPassRegistry::ShakeOffset(40, 0.008f, shakes[1]->TimeX);
    EXPECT_NEAR(together.x, first.x + second.x, 1e-3);
    EXPECT_NEAR(together.y, first.y + second.y, 1e-3);
    // Guards the two sums above, which would also hold if every offset were zero.
    EXPECT_GT(std::abs(first.x) + std::abs(first.y), 0.1f) << "the picture does move";

    // The first shake (0.5 s) started 7 frames before: it ends 30 frames after its start.
    s.engine.Step(21);
    EXPECT_EQ(s.Shakes().size(), 2u);
    s.engine.Step(3);
    EXPECT_EQ(s.Shakes().size(), 1u);
    EXPECT_EQ(s.Passes().size(), 1u) << "its pass went with it";
    // The second shake has run 1 + 21 + 3 = 25 frames by now; 36 more make 61, one past its 60.
    s.engine.Step(36);
    EXPECT_TRUE(s.Shakes().empty());
    EXPECT_TRUE(s.Passes().empty());
}

TEST(CameraPlay, ShakeTimeWrapsAndForceDestroyRemovesThePassAtOnce) {
    EffectsScene s;
    CameraPlay::EarthQuakeShake(5);
    s.engine.Step();
    CameraPlay_Shake* shake = s.Shakes().at(0);
    // Timer is progress from 0 to 1, not seconds: one frame adds 1/60 divided by the duration of
    // 5.
    EXPECT_FLOAT_EQ(shake->Timer, kDt / 5);
    // Set just 0.01 below the limit, so the next frame's advance of about 0.017 crosses it.
    shake->TimeX = 99.99f;
    s.engine.Step();
    EXPECT_FLOAT_EQ(shake->TimeX, 0) << "back to 0 above 100";
    s.engine.Step();
    EXPECT_LT(shake->TimeX, 0.1f);

    // Fetched before ForceDestroy and read before the next step, while the component still exists.
    // The pass is switched off at once, but the components leave the object during the following
    // step.
    ScreenEffect* pass = s.Passes().at(0);
    shake->ForceDestroy();
    EXPECT_FALSE(pass->isActiveAndEnabled()) << "off the picture in the same frame";
    s.engine.Step();
    EXPECT_TRUE(s.Shakes().empty());
    EXPECT_TRUE(s.Passes().empty());
}

TEST(CameraPlay, ScreenFractions) {
    EffectsScene s;  // camera at (2, 1), 11.25 units tall, 20 wide
    struct Case {
        Vec2 point;
        float x, y;
    };
    // The fractions count from the lower left corner of the view, which lies at (2 - 10, 1 -
    // 5.625) = (-8, -4.625). For the last point, x is (7 + 8) / 20 = 0.75 and y is (-1.8125 +
    // 4.625) / 11.25 = 0.25.
    const Case cases[] = {
        {{2, 1}, 0.5f, 0.5f}, {{-8, 1}, 0, 0.5f}, {{12, 6.625f}, 1, 1}, {{7, -1.8125f}, 0.75f, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + ", " + std::to_string(c.point.y));
        EXPECT_NEAR(CameraPlay::PosScreenX(c.point), c.x, 1e-5);
        EXPECT_NEAR(CameraPlay::PosScreenY(c.point), c.y, 1e-5);
    }
}

// Every frame of a one-second fade: alpha follows a0 + (target - a0) * smoothstep(t);
// the colour's red, green and blue are the target's from the first frame.
TEST(MMFade, FadesFollowSmoothstepOnTheAlphaOnly) {
    EffectsScene s;
    GameObject* o = s.scene().CreateGameObject("Targets");
    auto* image = o->AddComponent<Image>();
    image->color = {0.2f, 0.4f, 0.6f, 0.2f};
    auto* group = s.scene().CreateGameObject("Group")->AddComponent<CanvasGroup>();
    group->alpha = 1;
    s.runner->StartRoutine(MMFade::FadeImage(image, 1, Color(1, 0, 0, 1)));
    s.runner->StartRoutine(MMFade::FadeCanvasGroup(group, 1, 0));
    // No step has run since the fades were started: StartRoutine already executes a routine up to
    // its first wait, and that part sets the colour.
    EXPECT_EQ(image->color, Color(1, 0, 0, 0.2f)) << "colour at once, alpha from where it was";
    // Stops at 59 because frame 60 lands on the end of the fade, where rounding decides whether it
    // counts as finished. As a sample, k = 30 gives t = 0.5 and eased = 0.5, so the image alpha is
    // 0.6 and the group alpha 0.5.
    for (int k = 1; k <= 59; ++k) {
        s.engine.Step();
        const float t = k * kDt;
        const float eased = 3 * t * t - 2 * t * t * t;
        SCOPED_TRACE(k);
        ASSERT_NEAR(image->color.a, 0.2f + 0.8f * eased, 1e-4);
        ASSERT_NEAR(group->alpha, 1 - eased, 1e-4);
        ASSERT_EQ(image->color.r, 1.f);
    }
    // Frames 60 and 61 take the fades past their end, where the values must equal the target
    // exactly and not merely come near it.
    s.engine.Step(2);
    EXPECT_EQ(image->color, Color(1, 0, 0, 1)) << "exactly the target at the end";
    EXPECT_EQ(group->alpha, 0.f);
    EXPECT_EQ(s.scene().routines().Count(), 0u);
}

TEST(MMFade, QuarterWayIsNotLinear) {
    EffectsScene s;
    auto* group = s.scene().CreateGameObject("Group")->AddComponent<CanvasGroup>();
    group->alpha = 0;
    s.runner->StartRoutine(MMFade::FadeCanvasGroup(group, 2, 1));
    // 30 frames are 0.5 s of 2 s, so t = 0.25 and the curve gives 3 * 0.0625 - 2 * 0.015625 =
    // 0.15625. The 60 frames after that bring t to 0.75 and the mirrored value 0.84375.
    s.engine.Step(30);  // a quarter of the time
    EXPECT_NEAR(group->alpha, 0.15625f, 1e-4) << "smoothstep(0.25), not 0.25";
    s.engine.Step(60);
    EXPECT_NEAR(group->alpha, 0.84375f, 1e-4);
}

// Every target kind: a fade whose target is destroyed half way ends on its next frame
// without error, and one whose duration is 0 ends on the next frame at its final value.
TEST(MMFade, EachTargetKindEndsCleanly) {
    // One row per fade function. The start callback adds the target component to the object, sets
    // its alpha to 0 and returns the routine without running it on a host; the alpha callback
    // reads back the same field, so it may be called only while the object exists.
    struct Kind {
        const char* name;
        Routine (*start)(GameObject&, float duration);
        float (*alpha)(GameObject&);
    };
    const Kind kinds[] = {
        {"image",
         [](GameObject& o, float d) {
             auto* i = o.AddComponent<Image>();
             i->color.a = 0;
             return MMFade::FadeImage(i, d, kFadeTarget);
         },
         [](GameObject& o) { return o.GetComponent<Image>()->color.a; }},
        {"text",
         [](GameObject& o, float d) {
             auto* t = o.AddComponent<Text>();
             t->color.a = 0;
             return MMFade::FadeText(t, d, kFadeTarget);
         },
         [](GameObject& o) { return o.GetComponent<Text>()->color.a; }},
        {"sprite material",
         [](GameObject& o, float d) {
             auto* s = o.AddComponent<SpriteRenderer>();
             // This kind fades the renderer's materialTint, whereas the next one fades its color.
             // Both use a SpriteRenderer, so reading the wrong field would hide a mix-up between
             // them.
             s->materialTint.a = 0;
             return MMFade::FadeSprite(s, d, kFadeTarget);
         },
         [](GameObject& o) { return o.GetComponent<SpriteRenderer>()->materialTint.a; }},
        {"sprite renderer",
         [](GameObject& o, float d) {
             auto* s = o.AddComponent<SpriteRenderer>();
             s->color.a = 0;
             return MMFade::FadeSpriteRenderer(s, d, kFadeTarget);
         },
         [](GameObject& o) { return o.GetComponent<SpriteRenderer>()->color.a; }},
        {"tile map",
         [](GameObject& o, float d) {
             auto* t = o.AddComponent<TilemapRenderer>();
             t->color.a = 0;
             return MMFade::FadeTileMapRenderer(t, d, kFadeTarget);
         },
         [](GameObject& o) { return o.GetComponent<TilemapRenderer>()->color.a; }},
        {"canvas group",
         [](GameObject& o, float d) {
             auto* g = o.AddComponent<CanvasGroup>();
             g->alpha = 0;
             // A canvas group has no colour to fade, so the target is a plain alpha, chosen equal
             // to that of kFadeTarget.
             return MMFade::FadeCanvasGroup(g, d, 1);
         },
         [](GameObject& o) { return o.GetComponent<CanvasGroup>()->alpha; }},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        {
            EffectsScene s;
            LogCapture log;
            GameObject* o = s.scene().CreateGameObject("Target");
            s.runner->StartRoutine(k.start(*o, 1));
            s.engine.Step(30);
            EXPECT_GT(k.alpha(*o), 0.f);
            EXPECT_LT(k.alpha(*o), 1.f);
            // Destroyed half way through the one-second fade. The runner lives on, so the routine
            // has to notice by itself that its target is gone.
            s.scene().Destroy(o);
            s.engine.Step(3);
            EXPECT_EQ(s.scene().routines().Count(), 0u) << "the fade ended";
            EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
        }
        {
            EffectsScene s;
            GameObject* o = s.scene().CreateGameObject("Target");
            s.runner->StartRoutine(k.start(*o, 0));
            // Even with duration 0 the alpha is untouched by the start itself and jumps to 1
            // during the next step.
            EXPECT_EQ(k.alpha(*o), 0.f);
            s.engine.Step();
            EXPECT_EQ(k.alpha(*o), 1.f) << "duration 0: final on the next frame";
            EXPECT_EQ(s.scene().routines().Count(), 0u);
        }
    }
    // A missing target ends at once.
    EffectsScene s;
    // An empty handle makes the routine finish inside StartRoutine, so the count is 0 without a
    // step.
    s.runner->StartRoutine(MMFade::FadeImage(Handle<Image>(), 1, kFadeTarget));
    EXPECT_EQ(s.scene().routines().Count(), 0u);
}

// The runner going away stops its fades (they run on the caller's object).
TEST(MMFade, StopsWithItsRunner) {
    EffectsScene s;
    auto* group = s.scene().CreateGameObject("Group")->AddComponent<CanvasGroup>();
    group->alpha = 0;
    s.runner->StartRoutine(MMFade::FadeCanvasGroup(group, 1, 1));
    s.engine.Step(10);
    const float reached = group->alpha;
    // The group sits on another object that stays active, so if its alpha freezes, the cause is
    // the runner. The 60 frames that follow would otherwise have completed the fade.
    s.runner->gameObject().SetActive(false);
    s.engine.Step(60);
    EXPECT_EQ(group->alpha, reached);
}

// A white flash: in over 2 s along the smoothstep curve, out over 1 s.
TEST(BlackScreenUI, WhiteFlashFadesInThenOut) {
    EffectsScene s;
    GameObject* o = s.scene().CreateGameObject("BlackScreen");
    auto* image = o->AddComponent<Image>();
    auto* group = o->AddComponent<CanvasGroup>();
    auto* fader = o->AddComponent<BlackScreenUI>();
    EXPECT_FALSE(BlackScreenUI::instance) << "registers on its first frame";
    // This frame also puts the group's alpha to 0, the starting point for the first Show.
    s.engine.Step();
    EXPECT_EQ(BlackScreenUI::instance.Get(), fader);
    EXPECT_EQ(group->alpha, 0.f);

    fader->Show(2, Color::White());
    EXPECT_EQ(image->color, Color::White());
    // The 2 s fade spans 120 frames: 60 give t = 0.5, 30 more give t = 0.75, and the last 31 reach
    // frame 121, past the end.
    s.engine.Step(60);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4) << "half way in time, half way in alpha (symmetric curve)";
    s.engine.Step(30);
    EXPECT_NEAR(group->alpha, 0.84375f, 1e-4) << "smoothstep(0.75), not 0.75";
    s.engine.Step(31);
    EXPECT_EQ(group->alpha, 1.f);

    fader->Hide(1);
    EXPECT_EQ(group->alpha, 1.f);
    // 15 of 60 frames is t = 0.25, so 0.15625 of the way down. The 46 after that make 61.
    s.engine.Step(15);
    EXPECT_NEAR(group->alpha, 1 - 0.15625f, 1e-4);
    s.engine.Step(46);
    EXPECT_EQ(group->alpha, 0.f);

    fader->Show(1);  // black, and from transparent although the last fade just ended
    EXPECT_EQ(image->color, Color::Black());
    EXPECT_EQ(group->alpha, 0.f);
}

TEST(BlackScreenSprite, FadesInItsOwnColour) {
    EffectsScene s;
    GameObject* o = s.scene().CreateGameObject("Curtain");
    auto* sprite = o->AddComponent<SpriteRenderer>();
    sprite->color = {0.2f, 0.3f, 0.4f, 1};
    auto* curtain = o->AddComponent<BlackScreenSprite>();
    s.engine.Step();
    EXPECT_EQ(BlackScreenSprite::instance.Get(), curtain);
    EXPECT_EQ(sprite->color, Color(0.2f, 0.3f, 0.4f, 0)) << "transparent in its own colour";

    // Unlike BlackScreenUI, the colour passed here does not stick: red is dropped in favour of the
    // sprite's own colour, and just the alpha fades.
    curtain->Show(1, Color::Red());
    EXPECT_EQ(sprite->color, Color(0.2f, 0.3f, 0.4f, 0)) << "the given colour gives way on the first frame";
    s.engine.Step(61);
    EXPECT_EQ(sprite->color, Color(0.2f, 0.3f, 0.4f, 1));
    curtain->Hide(0.5f);
    s.engine.Step(31);
    EXPECT_EQ(sprite->color, Color(0.2f, 0.3f, 0.4f, 0));
    // Without a colour argument this Show does not fade at all, which is why no step follows
    // before the check.
    curtain->Show(1);
    EXPECT_EQ(sprite->color, Color(0.2f, 0.3f, 0.4f, 1)) << "opaque at once, in its own colour";
}

TEST(CameraFadeInEffect, ClearsLinearlyThenRemovesItself) {
    EffectsScene s;
    GameObject* o = s.scene().CreateGameObject("FadeIn");
    auto* fade = o->AddComponent<CameraFadeInEffect>();
    // Set after AddComponent but before the first step, and the fade still picks the values up.
    // The overlay Image is there at once because the effect adds it itself.
    fade->color = {0, 0, 0.5f, 1};
    fade->time = 1;
    auto* overlay = o->GetComponent<Image>();
    ASSERT_NE(overlay, nullptr);
    // The overlay must not take taps meant for what lies beneath it.
    EXPECT_FALSE(overlay->raycastTarget);
    // A quarter of the time has passed, so alpha and blue are both scaled by 0.75: blue goes from
    // 0.5 to 0.375. A smoothstep fade would leave alpha at 0.84375 here.
    s.engine.Step(15);
    EXPECT_NEAR(fade->currentColor().a, 0.75f, 1e-4);
    EXPECT_NEAR(fade->currentColor().b, 0.375f, 1e-4) << "towards transparent black";
    s.engine.Step(15);
    EXPECT_NEAR(overlay->color.a, 0.5f, 1e-4);
    s.engine.Step(30);
    EXPECT_NEAR(overlay->color.a, 0.f, 1e-4);
    // At frame 60 the overlay is already clear but the object still exists; it is removed within
    // the next two frames.
    EXPECT_NE(s.scene().Find("FadeIn"), nullptr);
    s.engine.Step(2);
    EXPECT_EQ(s.scene().Find("FadeIn"), nullptr) << "gone once its time is over";
}

}  // namespace
}  // namespace ms
