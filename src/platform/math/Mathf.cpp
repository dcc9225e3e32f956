/*
 * Steps a value towards a target like a damped spring, keeping its speed in the caller's
 * `velocity` between calls. The vector form runs the scalar one per axis, so `maxSpeed` limits
 * each axis separately.
 */
#include "platform/math/Mathf.h"

namespace ms::Mathf {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    // Leaves `velocity` untouched and keeps the division by `deltaTime` below from meeting zero.
    if (deltaTime <= 0) return current;
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    // From 0 to 10 with no velocity, `smoothTime` 1 and `deltaTime` 0.5, `decay` is about 0.368
    // and the result about 2.63.
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float original = target;
    const float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never pass the target: the spring is critically damped, so crossing it can only be
    // the numerical approximation talking.
    if ((original - current > 0) == (result > original)) {
        result = original;
        velocity = (result - original) / deltaTime;
    }
    return result;
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed)};
}

}  // namespace ms::Mathf
