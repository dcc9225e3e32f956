/*
 * Turns a parsed recipe into finished 16-bit samples. Each voice and each track event is first
 * rendered to its own buffer with a start sample; then the output length is settled and the
 * buffers are summed into one mix. The mix passes through DC removal, level, bitcrush, end fade,
 * peak check and rounding, in that order, each step working on what the one before left. Every
 * sounding gets its own random stream, derived from the recipe's seed and its place in the recipe.
 */
#include "platform/audio/synth/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/audio/synth/Random.h"
#include "platform/audio/synth/RecipeParser.h"
#include "platform/audio/synth/SynthMath.h"
#include "platform/audio/synth/VoiceRenderer.h"

namespace ms::synth {
namespace {

struct Placed {
    std::int64_t start = 0;
    std::vector<double> samples;
};

// Group 0 holds the free voices and group t + 1 holds track t, so event 3 of the first track gets
// (1 << 32) | 3. The index must stay below 2^32 or it would run into the group bits.
std::uint64_t Stream(std::uint64_t group, std::uint64_t index) {
    return (group << 32) | index;
}

// One-pole DC blocker at about 10 Hz: removes the offset left by asymmetric waves and noise
// without touching anything audible.
void BlockDc(std::vector<double>& buffer, bool loop) {
    // First-order approximation of exp(-2 pi f / rate), close enough while the cutoff is far below
    // the sample rate.
    constexpr double kPole = 1.0 - kTwoPi * 10.0 / kSampleRate;
    double previousIn = 0.0, previousOut = 0.0;
    if (loop) {
        // One silent lap first, so the state at the loop start is the one the end leaves.
        for (double x : buffer) {
            previousOut = x - previousIn + kPole * previousOut;
            previousIn = x;
        }
    }
    for (double& x : buffer) {
        const double y = x - previousIn + kPole * previousOut;
        previousIn = x;
        previousOut = y;
        x = y;
    }
}

// Samples the buffer at the lower rate, rounds to a grid of 2^(bits - 1) steps per unit and holds
// that value. With 4 bits there are 8 steps, so 0.3 becomes round(2.4) / 8 = 0.25. The phase
// starts at 1 so that the first sample is taken at once.
void Bitcrush(std::vector<double>& buffer, const BitcrushDef& crush) {
    const double levels = std::ldexp(1.0, crush.bits - 1);
    const double step = crush.rate / kSampleRate;
    double phase = 1.0, held = 0.0;
    for (double& x : buffer) {
        if (phase >= 1.0) {
            // Keeps the fraction past 1, so a rate that does not divide the sample rate still
            // averages out right.
            phase -= std::floor(phase);
            held = std::round(x * levels) / levels;
        }
        phase += step;
        x = held;
    }
}

double Peak(const std::vector<double>& buffer) {
    double peak = 0.0;
    for (double x : buffer) peak = std::max(peak, std::fabs(x));
    return peak;
}

std::string Db(double gain) {
    std::ostringstream s;
    s.precision(3);
    s << GainToDb(gain);
    return s.str();
}

}  // namespace

std::int64_t Synthesizer::Samples(double seconds) {
    return std::llround(seconds * kSampleRate);
}

std::int64_t Synthesizer::BeatSample(double beat, double tempo) {
    return std::llround(beat * 60.0 * kSampleRate / tempo);
}

Rendering Synthesizer::Render(const Recipe& recipe) {
    Rendering result;
    std::vector<Placed> placed;

    for (size_t i = 0; i < recipe.voices.size(); ++i) {
        const VoiceDef& v = recipe.voices[i];
        // A generator per sounding means that extra draws in one voice leave the noise and jitter
        // of the others unchanged.
        Random random(recipe.seed, Stream(0, i));
        placed.push_back(
            {Samples(v.start), VoiceRenderer::Render(v, 1.0, VoiceRenderer::DefaultHold(v), 1.0, random)});
    }
    for (size_t t = 0; t < recipe.tracks.size(); ++t) {
        const TrackDef& track = recipe.tracks[t];
        const VoiceDef& instrument = recipe.instruments.at(track.instrument);
        for (size_t e = 0; e < track.events.size(); ++e) {
            const NoteEvent& ev = track.events[e];
            Random random(recipe.seed, Stream(t + 1, e));
            // A frequency of zero or below marks a drum hit: it plays at the instrument's own
            // pitch and default hold, ignoring the event's beats and the track's gate.
            const bool drum = ev.frequency <= 0.0;
            // An instrument whose sweep starts at 220 Hz, played at 440 Hz, gets scale 2, which
            // moves its whole sweep up an octave.
            const double scale = drum ? 1.0 : ev.frequency / instrument.pitch.start;
            // Two beats at tempo 120 with gate 0.5 hold for 0.5 seconds; the release comes on top
            // of that.
            const double hold =
                drum ? VoiceRenderer::DefaultHold(instrument) : ev.beats * 60.0 / recipe.tempo * track.gate;
            auto samples = VoiceRenderer::Render(instrument, scale, hold, ev.velocity * track.gain, random);
            placed.push_back({BeatSample(ev.beat, recipe.tempo), std::move(samples)});
        }
    }

    // The parser guarantees music has no duration and a looping effect has one.
    std::int64_t length =
        recipe.HasMusic() ? BeatSample(static_cast<double>(recipe.bars) * recipe.beatsPerBar, recipe.tempo)
                          : 0;
    // An explicit duration wins. Without one, a one-shot grows to fit its longest tail, while a
    // loop keeps its bar length so that tails wrap.
    if (recipe.duration) {
        length = Samples(*recipe.duration);
    } else if (!recipe.loop) {
        for (const Placed& p : placed)
            length = std::max(length, p.start + static_cast<std::int64_t>(p.samples.size()));
    }
    // Keeps the modulo below from dividing by zero when nothing was placed.
    length = std::max<std::int64_t>(length, 1);

    std::vector<double> mix(static_cast<size_t>(length), 0.0);
    bool cut = false;
    for (const Placed& p : placed) {
        for (size_t i = 0; i < p.samples.size(); ++i) {
            std::int64_t at = p.start + static_cast<std::int64_t>(i);
            if (at >= length) {
                if (!recipe.loop) {
                    cut = cut || std::fabs(p.samples[i]) > 1e-4;
                    break;
                }
                // With a length of 1000, sample 2300 lands on 300, so a tail longer than the loop
                // wraps as often as it needs.
                at %= length;
            }
            mix[static_cast<size_t>(at)] += p.samples[i];
        }
    }
    if (cut)
        result.warnings.push_back(recipe.source + ": a voice is still sounding at the end of the duration");

    BlockDc(mix, recipe.loop);

    const double rawPeak = Peak(mix);
    double scale = recipe.gain;
    // A silent mix has no peak to divide by, so it is left alone. For a target of -6 dB and a raw
    // peak of 0.25 the scale is about 0.501 / 0.25 = 2.
    if (recipe.normalizeDb) scale = rawPeak > 0.0 ? DbToGain(*recipe.normalizeDb) / rawPeak : 1.0;
    for (double& x : mix) x *= scale;
    // Runs after scaling so that its grid is relative to the final level. Rounding can shift the
    // peak, which is measured again below.
    if (recipe.bitcrush) Bitcrush(mix, *recipe.bitcrush);

    if (!recipe.loop) {
        // Counts back from the end: a fade of 4 samples multiplies the last four by 0.75, 0.5,
        // 0.25 and 0. Loops skip it, as it would leave a dip at the seam.
        const std::int64_t fade = std::min<std::int64_t>(Samples(kEndFadeSeconds), length);
        for (std::int64_t i = 0; i < fade; ++i)
            mix[static_cast<size_t>(length - 1 - i)] *= static_cast<double>(i) / static_cast<double>(fade);
    }

    const double peak = Peak(mix);
    if (peak > 1.0) {
        result.warnings.push_back(recipe.source + ": the mix peaks at +" + Db(peak) +
                                  " dBFS; scaled down to full scale instead of clipping (lower the gain)");
        for (double& x : mix) x /= peak;
    }
    if (peak == 0.0) result.warnings.push_back(recipe.source + ": the recipe renders silence");

    // Full scale maps to 32767 on both sides, so -32768 is never produced.
    result.pcm.resize(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        result.pcm[i] =
            static_cast<std::int16_t>(std::clamp<long long>(std::llround(mix[i] * 32767.0), -32767, 32767));
    return result;
}

// Parses into a local recipe, so `out` keeps its old contents on failure.
bool Synthesizer::RenderFile(const std::string& path, Rendering& out, std::string& error) {
    Recipe recipe;
    if (!RecipeParser::ParseFile(path, recipe, error)) return false;
    out = Render(recipe);
    return true;
}

}  // namespace ms::synth
