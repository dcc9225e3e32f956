#pragma once
// Renders one sounding of a voice: oscillator (with pitch sweep, vibrato, phase modulation)
// through its filter, shaped by its ADSR envelope. The result starts at the voice's onset
// and lasts its held time plus its release.
#include <vector>

#include "platform/audio/synth/Random.h"
#include "platform/audio/synth/Recipe.h"

namespace ms::synth {

class VoiceRenderer {
  public:
    // `pitchScale` multiplies every frequency of the pitch sweep (a note transposes its
    // instrument); `holdSeconds` is the time before the release starts.
    static std::vector<double> Render(const VoiceDef& voice, double pitchScale, double holdSeconds,
                                      double velocity, Random& random);

    // The hold a voice gets when nothing else decides it: its length, else attack + decay.
    static double DefaultHold(const VoiceDef& voice);

    // Position along a sweep from `from` to `to` at fraction u (0..1).
    static double Sweep(double from, double to, Curve curve, double u);

    // Shortest attack and release: a voice never starts or stops with a click.
    static constexpr double kMinAttack = 0.001;
    static constexpr double kMinRelease = 0.002;
};

}  // namespace ms::synth
