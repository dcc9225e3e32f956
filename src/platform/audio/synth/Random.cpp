/*
 * Advances a 64-bit state and scrambles its old value into 32 bits, from which the floating-point
 * draws are built; a Uniform uses two outputs and a Normal four, so an extra draw shifts the
 * values after it.
 */
#include "platform/audio/synth/Random.h"

#include <cmath>

#include "platform/audio/synth/SynthMath.h"

namespace ms::synth {

// The increment must be odd for the full period, hence the forced low bit.
Random::Random(std::uint64_t seed, std::uint64_t stream) : increment_((stream << 1u) | 1u) {
    // The reference seeding procedure, so sequences can be checked against published values.
    NextU32();
    state_ += seed;
    NextU32();
}

std::uint32_t Random::NextU32() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask keeps the shift legal when rot is 0: 32 & 31 is 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

double Random::Uniform() {
    const std::uint64_t hi = NextU32() >> 5;  // 27 bits
    const std::uint64_t lo = NextU32() >> 6;  // 26 bits
    return static_cast<double>((hi << 26) | lo) * (1.0 / 9007199254740992.0);
}

double Random::Normal() {
    const double u1 = 1.0 - Uniform();  // (0, 1]: the logarithm stays finite
    const double u2 = Uniform();
    return std::sqrt(-2.0 * Log(u1)) * SinTurns(u2 + 0.25);
}

}  // namespace ms::synth
