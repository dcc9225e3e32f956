#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "platform/audio/AudioVoice.h"

namespace ms {
namespace {

using AudioVoiceOps = test::audio::AudioDeviceTest;

// Channel volumes of every channel now playing, in channel order.
std::vector<int> PlayingVolumes() {
    std::vector<int> out;
    for (int c = 0; c < AudioDevice::kMixChannels; ++c) {
        if (Mix_Playing(c)) out.push_back(Mix_Volume(c, -1));
    }
    return out;
}

TEST_F(AudioVoiceOps, PlayStartsAndStopStops) {
    auto clip = device_.LoadClip(folder_.WriteTone("tone.wav", 2.0));
    AudioVoice voice(device_);
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(voice.channel(), -1);

    voice.Play(clip, false);
    EXPECT_TRUE(voice.IsPlaying());
    ASSERT_GE(voice.channel(), 0);
    EXPECT_EQ(Mix_GetChunk(voice.channel()), clip->ChunkForPitch(1.0f));
    EXPECT_EQ(voice.clip(), clip);

    // Playing again restarts on one channel, it does not stack.
    voice.Play(clip, false);
    EXPECT_EQ(device_.busyChannels(), 1);

    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(device_.busyChannels(), 0);
    EXPECT_EQ(voice.clip(), clip);
}

TEST_F(AudioVoiceOps, AClipEndsByItselfUnlessItLoops) {
    auto clip = device_.LoadClip(folder_.WriteTone("blip.wav", 0.05));
    AudioVoice once(device_);
    AudioVoice looping(device_);
    once.Play(clip, false);
    looping.Play(clip, true);
    ASSERT_TRUE(once.IsPlaying());
    // The dummy driver consumes samples as a sound card would, so the clip does run out.
    ASSERT_TRUE(WaitFor([&] { return !once.IsPlaying(); }));
    // Both started together; by the time the first ran out the loop has gone round.
    EXPECT_TRUE(looping.IsPlaying());
    EXPECT_EQ(device_.busyChannels(), 1);
}

TEST_F(AudioVoiceOps, VolumeAndMuteApplyAtOnceToWhatIsPlaying) {
    auto clip = device_.LoadClip(folder_.WriteTone("tone.wav", 2.0));
    AudioVoice voice(device_);
    voice.SetVolume(0.25f);
    voice.Play(clip, true);
    const int channel = voice.channel();
    ASSERT_GE(channel, 0);
    EXPECT_EQ(Mix_Volume(channel, -1), 32);  // set before the first sample, not after

    struct Step {
        float volume;
        bool mute;
        int expected;
    };
    const Step steps[] = {
        {0.5f, false, 64},  {0.5f, true, 0},   {0.8f, true, 0},    {0.8f, false, 102},
        {3.0f, false, 128}, {-1.0f, false, 0}, {1.0f, false, 128},
    };
    for (const Step& step : steps) {
        voice.SetVolume(step.volume);
        voice.SetMute(step.mute);
        EXPECT_EQ(Mix_Volume(channel, -1), step.expected)
            << "volume " << step.volume << " mute " << step.mute;
        EXPECT_TRUE(voice.IsPlaying());  // muted is silent, not stopped
    }
}

TEST_F(AudioVoiceOps, OneShotsPlayAlongsideAndFollowTheVoice) {
    auto music = device_.LoadClip(folder_.WriteTone("music.wav", 2.0));
    auto hit = device_.LoadClip(folder_.WriteTone("hit.wav", 2.0));
    AudioVoice voice(device_);
    voice.SetVolume(0.5f);
    voice.Play(music, true);
    voice.PlayOneShot(hit, 0.5f);
    voice.PlayOneShot(hit, 1.0f);
    voice.PlayOneShot(hit);
    EXPECT_EQ(device_.busyChannels(), 4);
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>{64, 32, 64, 64}));

    // A one-shot does not count as the voice playing.
    voice.Stop();
    AudioVoice sfx(device_);
    sfx.PlayOneShot(hit, 0.5f);
    EXPECT_FALSE(sfx.IsPlaying());
    EXPECT_EQ(device_.busyChannels(), 1);

    sfx.SetVolume(0.5f);
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>{32}));
    sfx.SetMute(true);
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>{0}));
    sfx.SetMute(false);
    sfx.Stop();  // stops one-shots too
    EXPECT_EQ(device_.busyChannels(), 0);
}

TEST_F(AudioVoiceOps, PitchPicksAResampledCopyFromTheNextPlay) {
    auto clip = device_.LoadClip(folder_.WriteTone("tone.wav", 1.0));
    AudioVoice voice(device_);
    voice.Play(clip, true);
    const int first = voice.channel();
    voice.SetPitch(2.0f);
    EXPECT_EQ(Mix_GetChunk(first), clip->ChunkForPitch(1.0f));  // the playing sound keeps its pitch
    voice.Play(clip, true);
    ASSERT_GE(voice.channel(), 0);
    EXPECT_EQ(Mix_GetChunk(voice.channel()), clip->ChunkForPitch(2.0f));
    EXPECT_NE(clip->ChunkForPitch(2.0f), clip->ChunkForPitch(1.0f));

    voice.SetPitch(100.0f);
    EXPECT_FLOAT_EQ(voice.pitch(), AudioClip::kMaxPitch);
    voice.PlayOneShot(clip);
    bool foundMaxPitch = false;
    for (int c = 0; c < AudioDevice::kMixChannels; ++c)
        foundMaxPitch |= Mix_Playing(c) && Mix_GetChunk(c) == clip->ChunkForPitch(AudioClip::kMaxPitch);
    EXPECT_TRUE(foundMaxPitch);
}

TEST_F(AudioVoiceOps, AVoiceNeverTouchesASoundPlayedAfterItsOwnEnded) {
    auto clip = device_.LoadClip(folder_.WriteTone("tone.wav", 2.0));
    // Fill every channel but one, so the next two sounds must share that channel.
    std::vector<std::unique_ptr<AudioVoice>> others;
    for (int i = 0; i < AudioDevice::kMixChannels - 1; ++i) {
        others.push_back(std::make_unique<AudioVoice>(device_));
        others.back()->Play(clip, true);
    }
    AudioVoice first(device_);
    AudioVoice second(device_);
    first.Play(clip, false);
    const int shared = first.channel();
    ASSERT_GE(shared, 0);
    Mix_HaltChannel(shared);  // as if the clip had run out
    second.SetVolume(0.5f);
    second.Play(clip, false);
    ASSERT_EQ(second.channel(), shared);

    EXPECT_FALSE(first.IsPlaying());
    first.SetVolume(0.0f);
    first.Stop();
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_EQ(Mix_Volume(shared, -1), 64);
}

}  // namespace
}  // namespace ms
