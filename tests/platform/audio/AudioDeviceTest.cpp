#include <SDL_mixer.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioVoice.h"

namespace ms {
namespace {

using ::testing::HasSubstr;
using AudioDeviceOps = test::audio::AudioDeviceTest;

TEST_F(AudioDeviceOps, OpensAtTheAgreedFormatWithEveryChannel) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    EXPECT_EQ(frequency, 44100);
    EXPECT_EQ(format, AUDIO_S16SYS);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(Mix_AllocateChannels(-1), AudioDevice::kMixChannels);
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");

    // Only one device per process: a second one stays silent instead of sharing the mixer.
    AudioDevice second;
    LogCapture log;
    Log::SetQuiet(true);
    EXPECT_FALSE(second.Open("dummy"));
    Log::SetQuiet(false);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(device_.isOpen());
}

TEST_F(AudioDeviceOps, ClipsAreLoadedOncePerPathWithTheirLength) {
    const auto file = folder_.WriteTone("tone.wav", 0.5);
    auto clip = device_.LoadClip(file);
    ASSERT_FALSE(clip->empty());
    EXPECT_FLOAT_EQ(clip->length(), 22050 / 44100.0f);
    EXPECT_EQ(device_.LoadClip(file), clip);
    EXPECT_EQ(device_.LoadClip(file.parent_path() / "." / "tone.wav"), clip);  // same file, other spelling

    // A clip at another rate is converted on load; its length in seconds does not change.
    std::vector<int16_t> samples(11025, 100);
    auto slow = device_.LoadClip(folder_.WriteWav("slow.wav", samples, 22050));
    EXPECT_NEAR(slow->length(), 0.5f, 1e-3f);
}

TEST_F(AudioDeviceOps, AMissingOrBrokenClipWarnsOnceAndPlaysNothing) {
    struct Case {
        const char* label;
        std::filesystem::path file;
    };
    const Case cases[] = {
        {"missing", folder_.path() / "absent.wav"},
        {"not a sound", folder_.WriteBytes("noise.ogg", "this is not an ogg stream at all")},
        {"header without samples", folder_.WriteWav("silent.wav", {})},
        {"truncated wav", folder_.WriteBytes("short.wav", std::string("RIFF\x10\0\0\0WAVEfmt ", 16))},
    };
    AudioVoice voice(device_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        LogCapture log;
        Log::SetQuiet(true);
        auto clip = device_.LoadClip(c.file);
        auto again = device_.LoadClip(c.file);
        Log::SetQuiet(false);
        EXPECT_TRUE(clip->empty());
        EXPECT_EQ(clip->length(), 0.0f);
        EXPECT_EQ(again, clip);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_THAT(log.Lines()[0].text, HasSubstr(c.file.filename().string()));

        voice.Play(clip, true);
        voice.PlayOneShot(clip);
        EXPECT_FALSE(voice.IsPlaying());
        EXPECT_EQ(device_.busyChannels(), 0);
    }
}

TEST_F(AudioDeviceOps, ManyVoicesPlayAtOnceAndTheOverflowIsDroppedWithOneWarning) {
    auto clip = device_.LoadClip(folder_.WriteTone("loop.wav", 0.2));
    std::vector<std::unique_ptr<AudioVoice>> voices;
    for (int i = 0; i < AudioDevice::kMixChannels + 6; ++i)
        voices.push_back(std::make_unique<AudioVoice>(device_));

    LogCapture log;
    Log::SetQuiet(true);
    for (auto& voice : voices) voice->Play(clip, true);
    Log::SetQuiet(false);
    int playing = 0;
    for (auto& voice : voices) playing += voice->IsPlaying() ? 1 : 0;
    EXPECT_EQ(playing, AudioDevice::kMixChannels);
    EXPECT_FALSE(voices.back()->IsPlaying());
    EXPECT_EQ(device_.busyChannels(), AudioDevice::kMixChannels);
    EXPECT_EQ(log.CountContaining("busy"), 1);

    // A freed channel is taken by the next Play.
    voices.front()->Stop();
    voices.back()->Play(clip, true);
    EXPECT_TRUE(voices.back()->IsPlaying());

    voices.clear();  // a voice destroyed stops its sound
    EXPECT_EQ(device_.busyChannels(), 0);
}

// A run faster than real time starts one-shots faster than the device finishes them: the
// newest one-shot takes the channel of the oldest, while loops and Play() sounds keep theirs.
TEST_F(AudioDeviceOps, WithEveryChannelBusyANewOneShotTakesTheOldestOneShotsChannel) {
    auto loopClip = device_.LoadClip(folder_.WriteTone("loop.wav", 0.2));
    auto longShot = device_.LoadClip(folder_.WriteTone("long.wav", 5.0));
    constexpr int kLoops = 10;
    std::vector<std::unique_ptr<AudioVoice>> loops;
    for (int i = 0; i < kLoops; ++i) {
        loops.push_back(std::make_unique<AudioVoice>(device_));
        loops.back()->Play(loopClip, true);
    }
    AudioVoice effects(device_);
    LogCapture log;
    // Ten times the channels left, as a coin trail of a fast headless run would ask for.
    for (int i = 0; i < 10 * (AudioDevice::kMixChannels - kLoops); ++i) effects.PlayOneShot(longShot);
    EXPECT_EQ(device_.busyChannels(), AudioDevice::kMixChannels);
    EXPECT_EQ(device_.stolenOneShots(), 9 * (AudioDevice::kMixChannels - kLoops));
    for (const auto& loop : loops) EXPECT_TRUE(loop->IsPlaying());
    EXPECT_EQ(log.CountContaining("busy"), 0);

    // A Play() sound is never cut for a one-shot: one free channel goes to it, and the
    // one-shots after it share the rest.
    AudioVoice music(device_);
    effects.Stop();
    music.Play(longShot, false);
    for (int i = 0; i < 2 * AudioDevice::kMixChannels; ++i) effects.PlayOneShot(longShot);
    EXPECT_TRUE(music.IsPlaying());
    for (const auto& loop : loops) EXPECT_TRUE(loop->IsPlaying());

    // Without any one-shot to take over, the overflow is dropped with one warning.
    effects.Stop();
    std::vector<std::unique_ptr<AudioVoice>> more;
    Log::SetQuiet(true);
    for (int i = 0; i < AudioDevice::kMixChannels; ++i) {
        more.push_back(std::make_unique<AudioVoice>(device_));
        more.back()->Play(loopClip, true);
    }
    effects.PlayOneShot(longShot);
    Log::SetQuiet(false);
    EXPECT_EQ(log.CountContaining("busy"), 1);
    EXPECT_EQ(device_.busyChannels(), AudioDevice::kMixChannels);
}

TEST_F(AudioDeviceOps, ClosingSilencesEverythingAndEmptiesTheClips) {
    auto clip = device_.LoadClip(folder_.WriteTone("tone.wav", 1.0));
    AudioVoice voice(device_);
    voice.Play(clip, true);
    ASSERT_TRUE(voice.IsPlaying());

    device_.Close();
    EXPECT_FALSE(device_.isOpen());
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_TRUE(clip->empty());
    voice.Play(clip, true);  // every call still runs, silently
    voice.SetVolume(0.3f);
    voice.PlayOneShot(clip);
    voice.Stop();
    EXPECT_TRUE(device_.LoadClip(folder_.path() / "tone.wav")->empty());
    EXPECT_EQ(device_.busyChannels(), 0);

    ASSERT_TRUE(device_.Open("dummy"));
    auto reloaded = device_.LoadClip(folder_.path() / "tone.wav");
    EXPECT_FALSE(reloaded->empty());
    voice.Play(reloaded, false);
    EXPECT_TRUE(voice.IsPlaying());
}

}  // namespace
}  // namespace ms
