#pragma once
// A voice's filter: a one-pole (6 dB/octave, no resonance) or an RBJ biquad (12 dB/octave
// with a resonance q), lowpass, highpass or bandpass, whose cutoff may change every sample.
#include "platform/audio/synth/Recipe.h"

namespace ms::synth {

class Filter {
  public:
    explicit Filter(const FilterDef& def) : def_(def) {}

    // Filters one sample at the given cutoff (Hz, kept inside 10 Hz .. 0.45 of the rate so
    // a sweep can never make the filter unstable).
    double Process(double x, double cutoff);

  private:
    void Design(double cutoff);

    FilterDef def_;
    double designedCutoff_ = -1.0;
    // Biquad, transposed direct form II.
    double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
    double z1_ = 0.0, z2_ = 0.0;
    // One-pole: smoothing factor and two integrators (the bandpass chains low and high).
    double k_ = 1.0;
    double low_ = 0.0, low2_ = 0.0;
};

}  // namespace ms::synth
