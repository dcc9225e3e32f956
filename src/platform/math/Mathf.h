#pragma once
// Scalar helpers shared by the game: clamping, interpolation and the critically damped
// smoothing that the movement, camera and bosses use.
#include <algorithm>
#include <cmath>

#include "platform/math/Vec2.h"

namespace ms::Mathf {

inline constexpr float Deg2Rad = 0.017453292519943295f;
inline constexpr float Rad2Deg = 57.29577951308232f;
inline constexpr float Infinity = INFINITY;

constexpr float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Clamp01(float v) {
    return Clamp(v, 0.f, 1.f);
}
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float InverseLerp(float a, float b, float v) {
    return a == b ? 0.f : Clamp01((v - a) / (b - a));
}
inline float Sign(float v) {
    return v >= 0 ? 1.f : -1.f;
}  // 0 counts as positive, as the game expects
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.f * t * t * t + 3.f * t * t;
    return to * t + from * (1.f - t);
}
inline float PingPong(float t, float length) {
    float l2 = length * 2;
    float m = std::fmod(t, l2);
    if (m < 0) m += l2;
    return length - std::fabs(m - length);
}
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.f, length);
}

// Critically damped approach of `current` to `target` over roughly `smoothTime` seconds;
// `velocity` carries the state between calls. Stable for any frame time (it integrates
// the spring exactly up to a third-order approximation of exp) and never overshoots.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime,
                float maxSpeed = Infinity);

}  // namespace ms::Mathf
