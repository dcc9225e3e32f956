#include "platform/audio/synth/SynthMath.h"

#include <cmath>

namespace ms::synth {
namespace {

// sin on [-pi/2, pi/2] by its Taylor series to x^21; the first omitted term is below 1e-16.
double SinKernel(double x) {
    const double x2 = x * x;
    double p = 1.0 / 51090942171709440000.0;  // 1/21!
    p = p * x2 - 1.0 / 121645100408832000.0;  // 1/19!
    p = p * x2 + 1.0 / 355687428096000.0;
    p = p * x2 - 1.0 / 1307674368000.0;
    p = p * x2 + 1.0 / 6227020800.0;
    p = p * x2 - 1.0 / 39916800.0;
    p = p * x2 + 1.0 / 362880.0;
    p = p * x2 - 1.0 / 5040.0;
    p = p * x2 + 1.0 / 120.0;
    p = p * x2 - 1.0 / 6.0;
    return x + x * x2 * p;
}

}  // namespace

double SinTurns(double turns) {
    // Reduce to [-0.5, 0.5) turns, then fold into [-0.25, 0.25] with sin(pi - x) = sin(x).
    double t = turns - std::floor(turns + 0.5);
    if (t > 0.25) t = 0.5 - t;
    if (t < -0.25) t = -0.5 - t;
    return SinKernel(t * kTwoPi);
}

double Sin(double x) {
    return SinTurns(x / kTwoPi);
}
double Cos(double x) {
    return SinTurns(x / kTwoPi + 0.25);
}

double Exp(double x) {
    if (x > 709.0) return HUGE_VAL;
    if (x < -745.0) return 0.0;
    // x = k ln2 + r with |r| <= ln2/2; exp(r) by its series to r^14.
    const double k = std::floor(x / kLn2 + 0.5);
    const double r = x - k * kLn2;
    double p = 1.0 / 87178291200.0;  // 1/14!
    p = p * r + 1.0 / 6227020800.0;
    p = p * r + 1.0 / 479001600.0;
    p = p * r + 1.0 / 39916800.0;
    p = p * r + 1.0 / 3628800.0;
    p = p * r + 1.0 / 362880.0;
    p = p * r + 1.0 / 40320.0;
    p = p * r + 1.0 / 5040.0;
    p = p * r + 1.0 / 720.0;
    p = p * r + 1.0 / 120.0;
    p = p * r + 1.0 / 24.0;
    p = p * r + 1.0 / 6.0;
    p = p * r + 0.5;
    p = p * r + 1.0;
    p = p * r + 1.0;
    return std::ldexp(p, static_cast<int>(k));
}

double Exp2(double x) {
    return Exp(x * kLn2);
}

double Log(double x) {
    if (!(x > 0.0)) return -1.0e300;
    int e = 0;
    double m = std::frexp(x, &e);  // x = m * 2^e, m in [0.5, 1)
    if (m < 0.70710678118654752440) {
        m *= 2.0;
        --e;
    }
    // log(m) = 2 atanh(s) with s = (m-1)/(m+1), |s| < 0.172; series to s^23.
    const double s = (m - 1.0) / (m + 1.0);
    const double s2 = s * s;
    double p = 1.0 / 23.0;
    for (int n = 21; n >= 1; n -= 2) p = p * s2 + 1.0 / n;
    return 2.0 * s * p + e * kLn2;
}

double DbToGain(double db) {
    return Exp(db / 20.0 * kLn10);
}
double GainToDb(double gain) {
    return 20.0 * Log(gain) / kLn10;
}

}  // namespace ms::synth
