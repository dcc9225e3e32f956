#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AudioTestSupport.h"
#include "platform/audio/AudioClip.h"

namespace ms {
namespace {

using AudioClipPitch = test::audio::AudioDeviceTest;

// Left channel of frame `i` (the mono file is played on both channels).
int16_t Frame(const Mix_Chunk* chunk, size_t i) {
    return reinterpret_cast<const int16_t*>(chunk->abuf)[i * 2];
}
size_t Frames(const Mix_Chunk* chunk) {
    return chunk->alen / 4;
}

TEST_F(AudioClipPitch, PitchResamplesTheClip) {
    // 1000 frames, value k*37 % 2000 - 1000: see AudioTempFolder::WriteTone.
    auto clip = device_.LoadClip(folder_.WriteTone("tone.wav", 1000 / 44100.0));
    const Mix_Chunk* original = clip->ChunkForPitch(1.0f);
    ASSERT_EQ(Frames(original), 1000u);
    for (size_t k : {0, 1, 54, 999})
        ASSERT_EQ(Frame(original, k), static_cast<int16_t>((k * 37) % 2000) - 1000);

    const Mix_Chunk* octave = clip->ChunkForPitch(2.0f);
    ASSERT_EQ(Frames(octave), 500u);  // frames 0, 2, ..., 998
    for (size_t i = 0; i < Frames(octave); ++i) ASSERT_EQ(Frame(octave, i), Frame(original, 2 * i)) << i;

    // Between source frames the value is interpolated: frame 1 of pitch 1.5 lies at 1.5.
    const Mix_Chunk* fifth = clip->ChunkForPitch(1.5f);
    EXPECT_EQ(Frames(fifth), 667u);
    EXPECT_EQ(Frame(fifth, 1), std::lround((Frame(original, 1) + Frame(original, 2)) / 2.0));
    EXPECT_EQ(Frame(fifth, 2), Frame(original, 3));

    const Mix_Chunk* down = clip->ChunkForPitch(0.5f);
    EXPECT_EQ(Frames(down), 1999u);
    EXPECT_EQ(Frame(down, 10), Frame(original, 5));
    EXPECT_EQ(clip->length(), 1000 / 44100.0f);  // the clip's own length is at pitch 1
}

TEST_F(AudioClipPitch, PitchCopiesAreMadeOncePerHundredth) {
    auto clip = device_.LoadClip(folder_.WriteTone("tone.wav", 0.1));
    struct Case {
        float a, b;
        bool same;
    };
    const Case cases[] = {
        {1.0f, 1.004f, true},                 // both round to 1.00: the clip itself
        {1.2f, 1.2049f, true},                // both 1.20
        {1.2f, 1.21f, false},                 //
        {AudioClip::kMaxPitch, 50.0f, true},  // clamped
        {AudioClip::kMinPitch, 0.0f, true},
        {1.0f, std::numeric_limits<float>::quiet_NaN(), true},  // nonsense plays at pitch 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " vs " + std::to_string(c.b));
        EXPECT_EQ(clip->ChunkForPitch(c.a) == clip->ChunkForPitch(c.b), c.same);
    }
}

}  // namespace
}  // namespace ms
