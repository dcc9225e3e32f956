/*
 * Computes one sounding sample by sample: pitch sweep and vibrato give a frequency, the frequency
 * advances a phase, the phase picks a waveform value, and that value goes through the optional
 * filter and the envelope. The envelope is built first because its total time sets the buffer's
 * size and the default span of the sweeps. Times are in seconds and phases in turns, wrapped to
 * [0, 1). Random draws come from the caller's generator in a fixed order (jitter, first noise
 * value, later noise values), so adding or moving one changes the sound.
 */
#include "platform/audio/synth/VoiceRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/audio/synth/Filter.h"
#include "platform/audio/synth/SynthMath.h"

namespace ms::synth {
namespace {

// Band-limiting correction for a unit step at phase 0 (two-sample polynomial BLEP); keeps
// square and saw from the fizzy aliasing of naive edges at high pitches.
double PolyBlep(double t, double dt) {
    // `t` is the phase and `dt` the phase step per sample. The result climbs from 0 to 1 over the
    // sample before the edge, then from -1 back to 0 over the sample after it, so a jump from -1
    // to 1 passes through 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Also right for negative phases, since floor rounds down: -0.25 becomes 0.75.
double Wrap(double phase) {
    return phase - std::floor(phase);
}

// A segment from 1 to 0 over u = 0..1. The exponential one is shifted so it really reaches
// 0 at u = 1 instead of stopping with a step.
double Falloff(double u, Curve curve) {
    if (curve == Curve::Linear) return 1.0 - u;
    constexpr double kDepth = 5.0;  // e^-5: about -43 dB before the final straight run to 0
    static const double floorLevel = Exp(-kDepth);
    // Every curve but Linear takes this shape. Halfway along it is already down to about 0.076,
    // where the linear one is at 0.5.
    return (Exp(-kDepth * u) - floorLevel) / (1.0 - floorLevel);
}

// Attack, decay and sustain run until the hold ends, then the release falls from whatever level
// was reached. With an attack of 0.1 s and a hold of 0.05 s it starts from 0.5, so a short note
// does not jump. The minimum attack and release also keep the divisions by them away from zero.
class Envelope {
  public:
    Envelope(const EnvelopeDef& def, double hold)
        : attack_(std::max(def.attack, VoiceRenderer::kMinAttack)),
          decay_(def.decay),
          sustain_(def.sustain),
          release_(std::max(def.release, VoiceRenderer::kMinRelease)),
          hold_(hold),
          curve_(def.curve),
          releaseFrom_(Held(hold)) {}

    double Total() const { return hold_ + release_; }

    double At(double t) const {
        if (t < hold_) return Held(t);
        const double u = (t - hold_) / release_;
        return u >= 1.0 ? 0.0 : releaseFrom_ * Falloff(u, curve_);
    }

  private:
    double Held(double t) const {
        if (t < attack_) return t / attack_;
        t -= attack_;
        // A decay of zero never enters this branch, so it cannot divide by zero.
        if (t < decay_) return sustain_ + (1.0 - sustain_) * Falloff(t / decay_, curve_);
        return sustain_;
    }

    double attack_, decay_, sustain_, release_, hold_;
    Curve curve_;
    // Must stay the last member: members initialise in declaration order, and Held(hold) reads the
    // attack, decay, sustain and curve.
    double releaseFrom_;
};

}  // namespace

double VoiceRenderer::DefaultHold(const VoiceDef& voice) {
    // A negative length means none was given. The fallback uses the same minimum attack as
    // Envelope, so the hold ends just as the decay does.
    if (voice.length >= 0.0) return voice.length;
    return std::max(voice.env.attack, kMinAttack) + voice.env.decay;
}

double VoiceRenderer::Sweep(double from, double to, Curve curve, double u) {
    // Equal ends return before the logarithm, so a constant 0 works. Otherwise the non-linear
    // curves need both ends non-zero and of the same sign.
    if (from == to) return from;
    u = std::clamp(u, 0.0, 1.0);
    switch (curve) {
        case Curve::Linear:
            return from + (to - from) * u;
        case Curve::Exp:
            break;
        case Curve::Fast:
            // Fast and Slow bend u and then share the geometric sweep. From 100 to 400 at u = 0.5,
            // Exp gives 200, Fast about 283 and Slow about 141.
            u = 1.0 - (1.0 - u) * (1.0 - u);
            break;
        case Curve::Slow:
            u = u * u;
            break;
    }
    return from * Exp(u * Log(to / from));
}

std::vector<double> VoiceRenderer::Render(const VoiceDef& voice, double pitchScale, double holdSeconds,
                                          double velocity, Random& random) {
    // Jitter is in cents, 1200 to the octave, and is drawn once, so the detuning stays constant
    // through the sounding.
    if (voice.jitter > 0.0) pitchScale *= Exp2(random.Normal() * voice.jitter / 1200.0);
    const Envelope envelope(voice.env, holdSeconds);
    const double total = envelope.Total();
    const auto count = static_cast<size_t>(std::ceil(total * kSampleRate));
    std::vector<double> out(count);

    const PitchDef& pitch = voice.pitch;
    // A negative time stretches the sweep over the whole sounding, release included; zero goes
    // straight to the end pitch.
    const double pitchTime = pitch.time >= 0.0 ? pitch.time : total;
    std::optional<Filter> filter;
    if (voice.filter) filter.emplace(*voice.filter);
    const double filterTime = voice.filter && voice.filter->time >= 0.0 ? voice.filter->time : total;
    const OscillatorDef& osc = voice.osc;
    const bool whiteNoise = osc.waveform == Waveform::Noise && !voice.hasPitch;
    const double amplitude = voice.gain * velocity;

    double phase = 0.0, modPhase = 0.0;
    // Drawn whatever the waveform, so it always takes its place in the random sequence. Pitched
    // noise sounds this value until its first cycle ends.
    double held = random.Bipolar();
    for (size_t n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        double freq =
            pitchScale *
            (pitchTime > 0.0 ? Sweep(pitch.start, pitch.end, pitch.curve, t / pitchTime) : pitch.end);
        if (voice.vibrato && voice.vibrato->depth > 0.0) {
            const VibratoDef& v = *voice.vibrato;
            // The vibrato is absent for `delay` seconds and fades in over as many again: a delay
            // of 0.2 gives half depth at 0.3 s and full depth at 0.4 s.
            const double fadeIn = v.delay > 0.0 ? std::clamp((t - v.delay) / v.delay, 0.0, 1.0) : 1.0;
            freq *= Exp2(fadeIn * v.depth / 1200.0 * SinTurns(v.rate * t));
        }
        // Half a turn per sample is the Nyquist limit; the cap also keeps the two ranges in
        // PolyBlep from overlapping.
        const double dt = std::min(freq / kSampleRate, 0.5);

        double phaseOffset = 0.0;
        if (osc.fm) {
            const double index = Sweep(osc.fm->index, osc.fm->indexEnd, Curve::Linear, t / total);
            // The index is in radians, hence the division into turns. The offset shifts only the
            // phase being read, never the running one, so the pitch does not drift.
            phaseOffset = index / kTwoPi * SinTurns(modPhase);
            modPhase = Wrap(modPhase + dt * osc.fm->ratio);
        }
        const double p = Wrap(phase + phaseOffset);

        double s = 0.0;
        switch (osc.waveform) {
            case Waveform::Sine:
                s = SinTurns(p);
                break;
            // The second correction is shifted so that its phase 0 falls on the downward edge at p
            // = duty.
            case Waveform::Square:
                // Zero mean whatever the duty, so narrow pulses do not push the mix off centre.
                s = (p < osc.duty ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(Wrap(p + 1.0 - osc.duty), dt) -
                    (2.0 * osc.duty - 1.0);
                break;
            case Waveform::Triangle:
                // Starts at 0 and rises like the sine: 1 at p = 0.25, -1 at p = 0.75.
                s = 1.0 - 4.0 * std::fabs(Wrap(p + 0.25) - 0.5);
                break;
            case Waveform::Saw:
                s = 2.0 * p - 1.0 - PolyBlep(p, dt);
                break;
            case Waveform::Noise:
                // Unpitched noise draws for each sample, pitched noise once per cycle. The test
                // needs the phase from before the advance below.
                if (whiteNoise || phase + dt >= 1.0) held = random.Bipolar();
                s = held;
                break;
        }
        phase = Wrap(phase + dt);

        if (filter) {
            const FilterDef& f = *voice.filter;
            s = filter->Process(
                s, Sweep(f.cutoff, f.cutoffEnd, f.curve, filterTime > 0.0 ? t / filterTime : 1.0));
        }
        out[n] = s * envelope.At(t) * amplitude;
    }
    return out;
}

}  // namespace ms::synth
