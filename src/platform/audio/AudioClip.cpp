/*
 * Hands the mixer a chunk for a requested pitch, resampling the loaded samples when the pitch is
 * not 1. The pitch becomes an integer in hundredths, the key for finding an earlier copy; a miss
 * resamples, wraps the new buffer in a chunk and keeps both. Where a copy cannot be made, the
 * original chunk is returned and the sound plays unpitched.
 */
#include "platform/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/log/Log.h"

namespace ms {
namespace {

int PitchHundredths(float pitch) {
    // NaN would pass through std::clamp, and rounding it gives no usable number.
    if (!std::isfinite(pitch)) pitch = 1.0f;
    pitch = std::clamp(pitch, AudioClip::kMinPitch, AudioClip::kMaxPitch);
    return static_cast<int>(std::lround(pitch * 100.0f));
}

// Linear interpolation between neighbouring frames: cheap, and at the small pitch changes a game
// uses (a few percent) its softening of the top octave is not audible.
std::vector<Uint8> Resample(const Mix_Chunk& source, int channels, int hundredths) {
    const size_t frameBytes = sizeof(Sint16) * static_cast<size_t>(channels);
    const size_t inFrames = source.alen / frameBytes;
    const double step = hundredths / 100.0;
    // The last position must not pass the last input frame: 10 frames at pitch 1.5 give floor(9 /
    // 1.5) + 1 = 7, the last read at 6 * 1.5 = 9. With no input, inFrames - 1 would wrap.
    const size_t outFrames = inFrames == 0 ? 0 : static_cast<size_t>(std::floor((inFrames - 1) / step)) + 1;
    std::vector<Uint8> out(outFrames * frameBytes);
    const auto* in = reinterpret_cast<const Sint16*>(source.abuf);
    auto* dst = reinterpret_cast<Sint16*>(out.data());
    for (size_t i = 0; i < outFrames; ++i) {
        const double position = static_cast<double>(i) * step;
        const size_t i0 = std::min(static_cast<size_t>(position), inFrames - 1);
        // The last frame has no right neighbour and is blended with itself.
        const size_t i1 = std::min(i0 + 1, inFrames - 1);
        const double t = position - static_cast<double>(i0);
        for (int c = 0; c < channels; ++c) {
            const double a = in[i0 * channels + c];
            const double b = in[i1 * channels + c];
            dst[i * channels + c] = static_cast<Sint16>(std::lround(a + (b - a) * t));
        }
    }
    return out;
}

}  // namespace

AudioClip::AudioClip(std::string path, Mix_Chunk* chunk, int frequency, Uint16 format, int channels)
    : path_(std::move(path)), chunk_(chunk), frequency_(frequency), format_(format), channels_(channels) {}

AudioClip::~AudioClip() {
    Release();
}

void AudioClip::Release() {
    // Mix_QuickLoad_RAW chunks do not own their samples, so this frees only the chunk; clear()
    // then frees the buffers.
    for (auto& pitched : pitched_) Mix_FreeChunk(pitched->chunk);
    pitched_.clear();
    if (chunk_) Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
}

float AudioClip::length() const {
    if (!chunk_ || frequency_ <= 0 || channels_ <= 0) return 0.0f;
    // 16-bit stereo is 4 bytes a frame, so 88200 bytes at 44100 Hz are 22050 frames, 0.5 s.
    const int frameBytes = SDL_AUDIO_BITSIZE(format_) / 8 * channels_;
    return static_cast<float>(chunk_->alen / frameBytes) / static_cast<float>(frequency_);
}

Mix_Chunk* AudioClip::ChunkForPitch(float pitch) const {
    if (!chunk_) return nullptr;
    const int hundredths = PitchHundredths(pitch);
    if (hundredths == 100) return chunk_;
    if (format_ != AUDIO_S16SYS) {
        // The device is opened as 16-bit; anything else means it was opened some other way.
        if (!warnedFormat_)
            Log::Warning("audio clip '" + path_ + "': pitch needs 16-bit samples; played at pitch 1");
        warnedFormat_ = true;
        return chunk_;
    }
    for (const auto& pitched : pitched_) {
        if (pitched->hundredths == hundredths) return pitched->chunk;
    }
    auto pitched = std::make_unique<Pitched>();
    pitched->hundredths = hundredths;
    pitched->samples = Resample(*chunk_, channels_, hundredths);
    if (pitched->samples.empty()) return chunk_;
    pitched->chunk = Mix_QuickLoad_RAW(pitched->samples.data(), static_cast<Uint32>(pitched->samples.size()));
    if (!pitched->chunk) return chunk_;
    pitched->chunk->volume = chunk_->volume;
    // The vector holds pointers, so its growth does not move a Pitched whose chunk is already in
    // use.
    pitched_.push_back(std::move(pitched));
    return pitched_.back()->chunk;
}

}  // namespace ms
