#pragma once
// Elementary functions for the synthesiser, built only from IEEE-754 basic operations
// (+ - * / sqrt, floor, frexp, ldexp), which every conforming machine rounds the same way.
// The C library's sin/exp/log may differ in the last bit between versions and vendors, and
// one such bit can flip a rounded 16-bit sample; rendered sounds must be byte-identical
// everywhere, so the synthesiser never calls them. Accuracy is about 1e-13 relative over
// the ranges a synthesiser uses (phases of a few turns, exponents of a few hundred).
namespace ms::synth {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 6.28318530717958647692;
inline constexpr double kLn2 = 0.69314718055994530942;
inline constexpr double kLn10 = 2.30258509299404568402;

double Sin(double x);
double Cos(double x);
// One full turn is 1.0: SinTurns(0.25) == 1. Phases are kept in turns to stay exact.
double SinTurns(double turns);
double Exp(double x);
double Exp2(double x);
// Natural logarithm; x must be positive (returns a large negative value for x <= 0).
double Log(double x);
double DbToGain(double db);
double GainToDb(double gain);

}  // namespace ms::synth
