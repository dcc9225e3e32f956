/*
 * Plays a one-shot sprite effect in a small scene built from JSON and checks the sprite and the
 * object's state at chosen frames. The cases cover the four end actions, a second run after
 * reactivation and a clip whose entry cannot be found. The scene builder and the spark clip are
 * shared, and expected frames follow from stepping at 60 frames per second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/SpriteAnimation.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestEngine.h"

namespace ms {
namespace {

using nlohmann::json;

// A one-shot effect on its own object, loaded from data as a pooled effect would be.
json EffectScene(const char* endAction, const json& clip) {
    // The brace depth matters: nlohmann::json reads a list of pairs that start with a string as an
    // object and other lists as arrays. The extra level around the object and around the
    // components keeps both as arrays.
    return {{"objects",
             {{{"name", "Spark"},
               {"components",
                {{{"type", "SpriteRenderer"}},
                 {{"type", "SpriteAnimation"}, {"fields", {{"clip", clip}, {"endAction", endAction}}}}}}}}}};
}

const json kSpark = {{"sprites", "art/effects/effects.sprites.json"}, {"entry", "effects/hit_spark"}};

TEST(SpriteAnimation, PlaysTheArtsFramesOnceThenDoesItsEndAction) {
    struct Case {
        const char* endAction;
        bool active;
        bool destroyed;
        bool showsLastFrame;
    };
    const std::vector<Case> cases = {
        {"Stay", true, false, true},
        {"Hide", true, false, false},
        {"Deactivate", false, false, false},
        {"Destroy", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endAction);
        LogCapture log;
        test::TestEngine engine(EffectScene(c.endAction, kSpark));
        GameObject* spark = engine.scene().Find("Spark");
        ASSERT_NE(spark, nullptr);
        // With "Destroy" the raw pointers dangle after the last step, so the handle is asked first
        // and the loop moves on before they are used again.
        Handle<GameObject> handle = spark;
        SpriteRenderer* r = spark->GetComponent<SpriteRenderer>();
        EXPECT_EQ(r->sprite.path, "art/effects/hit_spark_0.svg") << "the first frame shows at once";
        EXPECT_EQ(r->sprite.pivot, (Vec2{0.5f, 0.5f}));
        // 0.1 s * 20 fps = 2, so the third picture is showing.
        engine.Step(6);  // 0.1 s of a 4-frame clip at 20 fps (0.2 s)
        EXPECT_EQ(r->sprite.path, "art/effects/hit_spark_2.svg");
        // Makes 13 frames in all, about 0.217 s, one frame past the clip's end at 0.2 s.
        engine.Step(7);
        ASSERT_EQ(static_cast<bool>(handle), !c.destroyed);
        if (c.destroyed) continue;
        EXPECT_EQ(spark->activeSelf(), c.active);
        // "Hide" empties the sprite but leaves the object active, while "Deactivate" switches the
        // object off with its last frame still set.
        EXPECT_EQ(r->sprite.path, c.showsLastFrame || !c.active ? "art/effects/hit_spark_3.svg" : "");
        EXPECT_EQ(log.Lines().size(), 0u) << log.Lines()[0].text;
    }
}

TEST(SpriteAnimation, APooledEffectStartsOverWhenActivatedAgain) {
    test::TestEngine engine(EffectScene("Deactivate", kSpark));
    GameObject* spark = engine.scene().Find("Spark");
    SpriteRenderer* r = spark->GetComponent<SpriteRenderer>();
    engine.Step(20);
    ASSERT_FALSE(spark->activeSelf());
    spark->SetActive(true);
    // Checked before any step: activation itself must put the first frame back, or a reused effect
    // would flash its old last frame.
    EXPECT_EQ(r->sprite.path, "art/effects/hit_spark_0.svg");
    EXPECT_TRUE(spark->GetComponent<SpriteAnimation>()->isPlaying());
    engine.Step(13);
    EXPECT_FALSE(spark->activeSelf()) << "and ends again after one pass";
}

TEST(SpriteAnimation, ABrokenClipIsOneErrorNamingTheSceneAndNothingPlays) {
    // Opened before the engine is built, so that errors raised while the scene loads are captured
    // as well.
    LogCapture log;
    Log::SetQuiet(true);
    test::TestEngine engine(
        EffectScene("Stay", {{"sprites", "art/effects/effects.sprites.json"}, {"entry", "effects/nope"}}));
    // Several frames are run to show that the error is not repeated on each of them.
    engine.Step(3);
    Log::SetQuiet(false);
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_NE(log.Lines()[0].text.find("effects/nope"), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find("Spark"), std::string::npos) << log.Lines()[0].text;
    EXPECT_FALSE(engine.scene().Find("Spark")->GetComponent<SpriteAnimation>()->isPlaying());
}

}  // namespace
}  // namespace ms
