#pragma once
// The synthesiser's random numbers: PCG32 (XSH-RR output, 64-bit LCG state) with its own
// uniform and normal draws, so a seed gives the same noise on every machine and with every
// standard library (std::*_distribution results are not specified and do differ).
#include <cstdint>

namespace ms::synth {

class Random {
  public:
    // `stream` selects one of 2^63 independent sequences for the same seed; each rendered
    // voice takes its own, so editing one voice of a recipe leaves the noise of the others.
    Random(std::uint64_t seed, std::uint64_t stream);

    std::uint32_t NextU32();
    // Uniform in [0, 1), 53 random bits.
    double Uniform();
    // Uniform in [-1, 1).
    double Bipolar() { return 2.0 * Uniform() - 1.0; }
    // Standard normal (mean 0, deviation 1), Box-Muller without the cached second value.
    double Normal();

  private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

}  // namespace ms::synth
