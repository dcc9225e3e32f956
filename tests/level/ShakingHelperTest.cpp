#include <gtest/gtest.h>

#include <cmath>

#include "level/ShakingHelper.h"
#include "platform/scene/Scene.h"
#include "support/TestEngine.h"

namespace ms {
namespace {

struct ShakeBench {
    test::TestEngine engine;
    GameObject* body = nullptr;
    ShakingHelper* shaker = nullptr;
    static constexpr Vec2 kHome{3, 1};

    ShakeBench() {
        body = engine.scene().CreateGameObject("Body");
        body->transform().SetPosition(kHome);
        shaker = body->AddComponent<ShakingHelper>();
        engine.Step();
    }
    float Offset() const { return Vec2::Distance(body->transform().position(), kHome); }
};

// One round lasts shakeIntensity / shakeDecay frames (10 with the defaults); the body moves
// within the intensity and stands exactly where it began once the round is over.
TEST(ShakingHelper, AShakeStaysWithinItsIntensityAndEndsAtHome) {
    ShakeBench b;
    b.shaker->DoShake(false);
    ASSERT_TRUE(b.shaker->Shaking);
    float widest = 0;
    for (int f = 0; f < 9; ++f) {
        b.engine.Step();
        widest = std::max(widest, b.Offset());
        EXPECT_LE(b.Offset(), b.shaker->shakeIntensity + 1e-5f);
    }
    EXPECT_GT(widest, 0.f) << "it shook";
    EXPECT_TRUE(b.shaker->Shaking);
    b.engine.Step(2);
    EXPECT_FALSE(b.shaker->Shaking);
    EXPECT_EQ(b.Offset(), 0.f);
    EXPECT_EQ(b.body->transform().rotation(), 0.f) << "no tilt is left behind";
}

// A looping shake starts over when a round runs out and keeps going until StopShake; then
// the round in progress fades out by itself. DoShake while shaking changes nothing.
TEST(ShakingHelper, ALoopRunsUntilStoppedThenFadesOut) {
    ShakeBench b;
    b.shaker->DoShake(true);
    b.engine.Step(35);
    EXPECT_TRUE(b.shaker->Shaking) << "past three rounds";
    EXPECT_GT(b.shaker->currentIntensity(), 0.f);
    b.shaker->DoShake(false);
    EXPECT_TRUE(b.shaker->isLoop) << "a second start is ignored";

    b.shaker->StopShake();
    EXPECT_FALSE(b.shaker->Shaking);
    EXPECT_FALSE(b.shaker->isLoop);
    EXPECT_GT(b.shaker->currentIntensity(), 0.f) << "the round fades out";
    b.engine.Step(10);
    EXPECT_EQ(b.shaker->currentIntensity(), 0.f);
    EXPECT_EQ(b.Offset(), 0.f);
    b.engine.Step(5);
    EXPECT_EQ(b.Offset(), 0.f) << "nothing restarts it";
}

// Switching the shaker off in the middle of a round (as a shocked enemy's recovery does)
// puts the body back at once; playOnStart shakes once on the first frame.
TEST(ShakingHelper, SwitchingOffMidShakeRestoresTheBodyAndPlayOnStartShakesOnce) {
    ShakeBench b;
    b.shaker->DoShake(true);
    b.engine.Step(3);
    b.shaker->SetEnabled(false);
    EXPECT_FALSE(b.shaker->Shaking);
    EXPECT_EQ(b.Offset(), 0.f);
    EXPECT_EQ(b.body->transform().rotation(), 0.f);

    GameObject* other = b.engine.scene().CreateGameObject("Other");
    auto* onStart = other->AddComponent<ShakingHelper>();
    onStart->playOnStart = true;
    b.engine.Step();
    EXPECT_TRUE(onStart->Shaking);
    EXPECT_FALSE(onStart->isLoop);
    b.engine.Step(12);
    EXPECT_FALSE(onStart->Shaking);
}

}  // namespace
}  // namespace ms
