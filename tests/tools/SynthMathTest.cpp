/*
 * Checks the synthesizer's random generator and maths functions against a reference sequence,
 * statistical moments and the C library. Seeds, ranges and step sizes are fixed, so a test sees
 * the same inputs on each run and a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/synth/Random.h"
#include "platform/audio/synth/SynthMath.h"

namespace ms::synth {

// Published reference output of PCG32 seeded with 42 on stream 54: our generator is the
// real algorithm, not merely something deterministic.
TEST(SynthRandom, MatchesThePcg32ReferenceSequence) {
    Random random(42, 54);
    const std::uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                      0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (std::uint32_t e : expected) EXPECT_EQ(random.NextU32(), e);
}

TEST(SynthRandom, UniformAndNormalHaveTheirMoments) {
    Random random(7, 3);
    constexpr int kCount = 200000;
    double uSum = 0, uMin = 1, uMax = 0, nSum = 0, nSq = 0;
    for (int i = 0; i < kCount; ++i) {
        const double u = random.Uniform();
        uSum += u;
        uMin = std::min(uMin, u);
        uMax = std::max(uMax, u);
        const double n = random.Normal();
        nSum += n;
        nSq += n * n;
    }
    EXPECT_GE(uMin, 0.0);
    EXPECT_LT(uMax, 1.0);
    // The mean of 200000 uniform draws has a standard error near 0.00065, so 0.005 leaves more
    // than seven of them; with a fixed seed the result cannot flicker either.
    EXPECT_NEAR(uSum / kCount, 0.5, 0.005);
    EXPECT_NEAR(nSum / kCount, 0.0, 0.01);
    EXPECT_NEAR(nSq / kCount, 1.0, 0.02);
}

TEST(SynthRandom, StreamsOfOneSeedDiffer) {
    Random a(5, 0), b(5, 1);
    int same = 0;
    for (int i = 0; i < 64; ++i) same += a.NextU32() == b.NextU32();
    // Unrelated 32-bit streams agree at a given position once in 2^32, so even one match in 64
    // would be rare.
    EXPECT_LT(same, 2);
}

// Our functions replace the C library's for determinism; they must still be accurate.
TEST(SynthMath, AgreesWithTheCLibraryOverTheRangesUsed) {
    for (double x = -40.0; x <= 40.0; x += 0.0137) {
        EXPECT_NEAR(Sin(x), std::sin(x), 1e-12) << x;
        EXPECT_NEAR(Cos(x), std::cos(x), 1e-12) << x;
    }
    // Exp runs from e^-60 to e^60 here, so the ratio is compared: one absolute bound could not
    // suit both ends.
    for (double x = -60.0; x <= 60.0; x += 0.071) EXPECT_NEAR(Exp(x) / std::exp(x), 1.0, 1e-13) << x;
    for (double x = 1e-6; x <= 1e6; x *= 1.37) EXPECT_NEAR(Log(x), std::log(x), 1e-13) << x;
    EXPECT_EQ(SinTurns(0.25), 1.0);
    EXPECT_EQ(SinTurns(0.0), 0.0);
    EXPECT_NEAR(DbToGain(-6.0205999), 0.5, 1e-7);
    EXPECT_NEAR(GainToDb(0.1), -20.0, 1e-12);
}

}  // namespace ms::synth
