#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/LevelFixture.h"
#include "level/PlaySoundWhenObjMovingHelper.h"
#include "level/PlaySoundWhenPlayerInRange.h"
#include "level/Sound3DObject.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Scene.h"

namespace ms {
namespace {

const AudioClipRef kLoop{"sound/sfx/wallslide_loop.wav"};

class LevelSoundsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        level.player()->transform().SetPosition({0, 0});
        level.engine().Step();
    }
    template <class C>
    C* Make(Vec2 at) {
        GameObject* o = level.scene().CreateGameObject("Sound");
        o->transform().SetPosition(at);
        C* c = o->AddComponent<C>();
        c->movingSound = kLoop;
        return c;
    }
    test::LevelFixture level{{.withPlayer = true, .withMenu = false, .withSound = false}};
};

TEST_F(LevelSoundsTest, ProximitySoundIsAudibleOnlyNearThePlayer) {
    auto* near = Make<PlaySoundWhenPlayerInRange>({5, 0});
    auto* far = Make<PlaySoundWhenPlayerInRange>({0, 6.5f});
    level.engine().Step();
    ASSERT_NE(near->source(), nullptr);
    EXPECT_TRUE(near->source()->loop);
    EXPECT_TRUE(near->source()->isPlaying());
    EXPECT_EQ(near->source()->clip, kLoop);
    EXPECT_FLOAT_EQ(near->source()->volume, 0.6f) << "the first check is at once";
    EXPECT_FLOAT_EQ(far->source()->volume, 0.f);
    level.player()->transform().SetPosition({0, 1});  // now 5.5 from the far one
    level.Run(0.12f);
    EXPECT_FLOAT_EQ(far->source()->volume, 0.6f);
}

TEST_F(LevelSoundsTest, MovingObjectSoundsOnlyWhileItMovesNearThePlayer) {
    auto* mover = Make<PlaySoundWhenObjMovingHelper>({2, 0});
    level.engine().Step();
    AudioSource* source = mover->source();
    ASSERT_NE(source, nullptr);
    level.Run(0.3f);
    EXPECT_FLOAT_EQ(source->volume, 0.f) << "standing still next to the player";
    // Moving a little every frame: audible at the next check.
    for (int i = 0; i < 8; ++i) {
        mover->transform().Translate({0.01f, 0});
        level.engine().Step();
    }
    EXPECT_FLOAT_EQ(source->volume, 0.6f);
    // It stops: silent from the first check that sees no move since the one before.
    level.Run(0.22f);
    EXPECT_FLOAT_EQ(source->volume, 0.f);
    // Moving far away from the player: silent although it moves.
    mover->transform().SetPosition({20, 0});
    for (int i = 0; i < 8; ++i) {
        mover->transform().Translate({0.01f, 0});
        level.engine().Step();
    }
    EXPECT_FLOAT_EQ(source->volume, 0.f);
}

// A level has more moving things than the mixer has channels; only the audible ones hold one.
TEST_F(LevelSoundsTest, SilentLoopsHoldNoMixerChannel) {
    const int base = Audio::Device().busyChannels();
    std::vector<PlaySoundWhenPlayerInRange*> sounds;
    for (int i = 0; i < AudioDevice::kMixChannels + 16; ++i)
        sounds.push_back(Make<PlaySoundWhenPlayerInRange>({40.f + 20.f * static_cast<float>(i), 0}));
    level.engine().Step();
    EXPECT_EQ(Audio::Device().busyChannels(), base);
    for (auto* s : sounds) EXPECT_FALSE(s->source()->isPlaying());

    // The player comes close to the last one: it sounds at once after the next check.
    level.player()->transform().SetPosition(sounds.back()->transform().position());
    level.Run(0.12f);
    EXPECT_TRUE(sounds.back()->source()->isPlaying());
    EXPECT_FLOAT_EQ(sounds.back()->source()->volume, 0.6f);
    EXPECT_EQ(Audio::Device().busyChannels(), base + 1);
    // And gives its channel back once the player has gone.
    level.player()->transform().SetPosition({0, 0});
    level.Run(0.12f);
    EXPECT_FALSE(sounds.back()->source()->isPlaying());
    EXPECT_EQ(Audio::Device().busyChannels(), base);
}

TEST_F(LevelSoundsTest, Sound3DObjectStartsTheSourceOnItsObject) {
    GameObject* o = level.scene().CreateGameObject("Waterfall");
    AudioSource* source = o->AddComponent<AudioSource>();
    source->loop = true;
    o->AddComponent<Sound3DObject>()->loop3DSound = kLoop;
    level.engine().Step();
    EXPECT_EQ(source->clip, kLoop);
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace ms
