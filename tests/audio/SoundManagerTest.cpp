/*
 * Checks SoundManager by what the audio device ends up playing: the tests snapshot the mixer's
 * channels and volumes, act, and compare. The fixture puts a SoundManager into a fresh engine
 * scene for each test and stops both of its sources afterwards. The last test does without the
 * fixture, so the static calls run with no manager in the scene.
 */
#include <gtest/gtest.h>

#include <map>

#include "audio/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "support/TestEngine.h"

namespace ms {
namespace {

// Mixer volume (0..128) of every channel playing now, by channel.
std::map<int, int> PlayingChannels() {
    std::map<int, int> out;
    // A negative volume marks an idle channel. Volume 0 still counts as playing, which is how the
    // tests tell muted music from stopped music.
    for (int ch = 0; ch < AudioDevice::kMixChannels; ++ch)
        if (const int volume = Audio::Device().channelVolume(ch); volume >= 0) out[ch] = volume;
    return out;
}

// The channels that started playing since `before`.
std::map<int, int> Started(const std::map<int, int>& before) {
    // Compares channel numbers only, so a sound that takes over a channel listed in `before` is
    // not reported.
    std::map<int, int> out;
    for (auto [ch, vol] : PlayingChannels())
        if (!before.count(ch)) out[ch] = vol;
    return out;
}

int Mix(float volume) {
    // Rounded to the nearest mixer step: 0.8 * 128 = 102.4 gives 102, and 0.25 gives 32.
    return static_cast<int>(std::lround(volume * AudioDevice::kMaxVolume));
}

const AudioClipRef kCoin{"sound/sfx/coin.wav"};
const AudioClipRef kMusicA{"sound/music/world1_a.wav"};
const AudioClipRef kMusicB{"sound/music/world1_b.wav"};

class SoundManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        manager = engine.scene().CreateGameObject("SoundManager")->AddComponent<SoundManager>();
        // Fatal, because without an open device the channel snapshots would say nothing about the
        // manager.
        ASSERT_TRUE(Audio::Device().isOpen());
        ASSERT_FALSE(kCoin.Get()->empty()) << "the build synthesises the shipped sounds";
    }
    void TearDown() override {
        // Runs before the fixture's members are destroyed, so the engine that holds the manager
        // still exists.
        manager->musicAudio()->Stop();
        manager->soundFx()->Stop();
    }
    test::TestEngine engine;
    SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, ChannelsAreMadeAtCreation) {
    ASSERT_NE(manager->musicAudio(), nullptr);
    ASSERT_NE(manager->soundFx(), nullptr);
    EXPECT_NE(manager->musicAudio(), manager->soundFx());
    EXPECT_TRUE(manager->musicAudio()->loop);
    EXPECT_FLOAT_EQ(manager->musicAudio()->volume, 0.5f);
    EXPECT_FALSE(manager->soundFx()->loop);
    EXPECT_FLOAT_EQ(manager->soundFx()->volume, 1.f);
    EXPECT_EQ(SoundManager::Instance.Get(), manager);
}

TEST_F(SoundManagerTest, AnEffectSoundsAtItsVolumeTimesTheEffectsChannel) {
    struct Case {
        float channel;  // the effects switch
        float volume;
        int mixer;  // what the mixer plays it at
    };
    // The last case shows that the two volumes multiply: 0.5 * 0.5 = 0.25, or 32 in the mixer. The
    // first expects a started voice at 0, not a skipped sound.
    const std::vector<Case> cases = {
        {0.f, 0.8f, 0}, {1.f, 0.8f, Mix(0.8f)}, {1.f, 1.f, Mix(1.f)}, {0.5f, 0.5f, Mix(0.25f)}};
    for (const Case& c : cases) {
        SCOPED_TRACE("effects at " + std::to_string(c.channel) + ", sound at " + std::to_string(c.volume));
        SoundManager::SetSoundVolume(c.channel);
        EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), c.channel);
        const auto before = PlayingChannels();
        SoundManager::PlaySfx(kCoin, c.volume);
        const auto started = Started(before);
        // Fatal, since begin() on an empty map must not be dereferenced below.
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started.begin()->second, c.mixer);
        manager->soundFx()->Stop();
    }
}

TEST_F(SoundManagerTest, MusicKeepsTheMusicSwitchInForce) {
    AudioSource& music = *manager->musicAudio();
    SoundManager::SetMusicVolume(0);  // music switched off
    SoundManager::PlayMusic(kMusicA, 1.0f);
    EXPECT_EQ(music.clip, kMusicA);
    EXPECT_TRUE(music.isPlaying());
    // begin() is the music's voice here, as this test plays no effects.
    EXPECT_EQ(PlayingChannels().begin()->second, 0) << "the new clip is silent while music is off";
    SoundManager::SetMusicVolume(manager->musicsGameVolume);  // switched on again
    EXPECT_EQ(PlayingChannels().begin()->second, Mix(0.5f));

    // Muting keeps the music running silently, also across a change of clip.
    manager->PauseMusic(true);
    // The clip changes while muted, so the new voice has to start at 0 and be raised by the
    // PauseMusic(false) below.
    SoundManager::PlayMusic(kMusicB, true);
    EXPECT_EQ(music.clip, kMusicB);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(PlayingChannels().begin()->second, 0);
    manager->PauseMusic(false);
    EXPECT_EQ(PlayingChannels().begin()->second, Mix(0.5f));
    EXPECT_EQ(PlayingChannels().size(), 1u) << "one music at a time";
}

TEST_F(SoundManagerTest, OnlyPlayMusicWithALoopFlagChangesLooping) {
    AudioSource& music = *manager->musicAudio();
    SoundManager::PlayMusic(kMusicA, false);
    EXPECT_FALSE(music.loop);
    // A float second argument is a volume, so the loop flag stays false from the call before; a
    // bool would have set it.
    SoundManager::PlayMusic(kMusicB, 0.3f);
    manager->musicsGame = kMusicA;
    SoundManager::PlayGameMusic();
    EXPECT_FALSE(music.loop);
    EXPECT_EQ(music.clip, kMusicA);
    SoundManager::PlayMusic(kMusicB, true);
    EXPECT_TRUE(music.loop);
}

TEST_F(SoundManagerTest, UnsetClipsAndEmptyListsPlayNothing) {
    SoundManager::PlayMusic(kMusicA, true);
    const auto before = PlayingChannels();
    SoundManager::PlayMusic(AudioClipRef{}, true);
    SoundManager::PlaySfx(AudioClipRef{});
    SoundManager::PlaySfx(std::vector<AudioClipRef>{});
    SoundManager::PlaySfx(std::vector<AudioClipRef>{}, 0.5f);
    SoundManager::Click();  // no click sound set
    // Compares the whole map, so a new voice, a stopped one or a changed volume would each fail.
    EXPECT_EQ(PlayingChannels(), before);
    EXPECT_EQ(manager->musicAudio()->clip, kMusicA) << "the current music goes on";
    EXPECT_TRUE(manager->musicAudio()->isPlaying());
}

TEST_F(SoundManagerTest, AListPlaysOneOfItsClips) {
    const auto before = PlayingChannels();
    SoundManager::PlaySfx(std::vector<AudioClipRef>{kCoin, {"sound/sfx/jump1.wav"}}, 1.f);
    EXPECT_EQ(Started(before).size(), 1u);
}

TEST_F(SoundManagerTest, ResetMusicRestartsTheCurrentClip) {
    SoundManager::PlayMusic(kMusicA, true);
    // The clip is the same before and after the reset, so the channel number is what reveals a
    // restart.
    const int channel = PlayingChannels().begin()->first;
    SoundManager::ResetMusic();
    ASSERT_EQ(PlayingChannels().size(), 1u);
    EXPECT_NE(PlayingChannels().begin()->first, channel) << "started again on a fresh voice";
    EXPECT_EQ(manager->musicAudio()->clip, kMusicA);
}

// A plain TEST with its own engine and no SoundManager added.
TEST(SoundManagerWithout, ListFormsAreSilentAndTheRestSaySo) {
    test::TestEngine engine;
    LogCapture log;
    SoundManager::PlaySfx(std::vector<AudioClipRef>{kCoin});
    // Checked before the other calls, so that a warning from the list form can't hide among
    // theirs.
    EXPECT_TRUE(log.Lines().empty());
    SoundManager::PlaySfx(kCoin);
    SoundManager::PlayGameMusic();
    // One warning from the single-clip PlaySfx and one from PlayGameMusic.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("SoundManager.PlaySfx"));
}

}  // namespace
}  // namespace ms
