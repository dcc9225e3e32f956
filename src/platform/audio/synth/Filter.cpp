/*
 * Filters one sample at a time, recomputing coefficients when the clamped cutoff differs from the
 * one they were designed for. The signal memory is left alone by a redesign, so a sweep carries on
 * from the current state. Process is the way in and calls Design itself.
 */
#include "platform/audio/synth/Filter.h"

#include <algorithm>

#include "platform/audio/synth/SynthMath.h"

namespace ms::synth {

void Filter::Design(double cutoff) {
    designedCutoff_ = cutoff;
    const double turns = cutoff / kSampleRate;
    if (def_.shape == FilterShape::OnePole) {
        // At 1000 Hz the exponent is -0.1425 and k_ about 0.133.
        k_ = 1.0 - Exp(-kTwoPi * turns);
        return;
    }
    // The cosine is the sine a quarter turn ahead.
    const double sinW = SinTurns(turns), cosW = SinTurns(turns + 0.25);
    const double alpha = sinW / (2.0 * def_.q);
    const double a0 = 1.0 + alpha;
    switch (def_.type) {
        case FilterType::Lowpass:
            b0_ = (1.0 - cosW) / 2.0;
            b1_ = 1.0 - cosW;
            b2_ = b0_;
            break;
        case FilterType::Highpass:
            b0_ = (1.0 + cosW) / 2.0;
            b1_ = -(1.0 + cosW);
            b2_ = b0_;
            break;
        case FilterType::Bandpass:  // 0 dB at the centre
            b0_ = alpha;
            b1_ = 0.0;
            b2_ = -alpha;
            break;
    }
    b0_ /= a0;
    b1_ /= a0;
    b2_ /= a0;
    a1_ = -2.0 * cosW / a0;
    a2_ = (1.0 - alpha) / a0;
}

double Filter::Process(double x, double cutoff) {
    cutoff = std::clamp(cutoff, 10.0, 0.45 * kSampleRate);
    // designedCutoff_ starts at -1, below the clamp range, so the first sample designs the filter.
    if (cutoff != designedCutoff_) Design(cutoff);
    if (def_.shape == FilterShape::OnePole) {
        low_ += k_ * (x - low_);
        switch (def_.type) {
            case FilterType::Lowpass:
                return low_;
            case FilterType::Highpass:
                return x - low_;
            case FilterType::Bandpass:
                // High-passed at the cutoff, then low-passed at it: a gentle band around it.
                low2_ += k_ * ((x - low_) - low2_);
                return low2_;
        }
        return low_;
    }
    const double y = b0_ * x + z1_;
    // Uses the previous z2_, so it must run before z2_ is overwritten.
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
}

}  // namespace ms::synth
