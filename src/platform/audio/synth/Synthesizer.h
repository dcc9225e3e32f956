#pragma once
// Renders a recipe to 16-bit mono PCM at kSampleRate. The same recipe gives the same samples
// on every run and machine: all randomness comes from the recipe's seed and all arithmetic
// avoids the C library's transcendental functions.
//
// Length: a loop lasts exactly its bars (music) or its duration (an effect), and anything
// that sounds past the end (release tails, long notes) wraps around into the start, so the
// file plays seamlessly when repeated. A one-shot lasts its duration, or when none is given
// until its last voice has died away, and ends with a short fade.
//
// Level: with `normalize` the peak lands on that many dBFS; otherwise `gain` scales the mix.
// Either way the result never exceeds full scale: a mix that would is scaled down (never
// clipped) and a warning says so.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/synth/Recipe.h"

namespace ms::synth {

struct Rendering {
    std::vector<std::int16_t> pcm;
    std::vector<std::string> warnings;
};

class Synthesizer {
  public:
    static Rendering Render(const Recipe& recipe);

    // Parses and renders the recipe at `path`; false with `error` set when the recipe is bad.
    static bool RenderFile(const std::string& path, Rendering& out, std::string& error);

    // Samples in `seconds`, rounded to the nearest sample.
    static std::int64_t Samples(double seconds);
    // The start sample of `beat` at `tempo` beats per minute. Every position is computed from
    // its beat, never by adding up note lengths, so rounding never drifts along a track.
    static std::int64_t BeatSample(double beat, double tempo);

    static constexpr double kEndFadeSeconds = 0.003;
};

}  // namespace ms::synth
