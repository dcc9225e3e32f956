/*
 * A pair of floats with the arithmetic, products and angles that 2D geometry needs. Operators
 * return new values except the compound ones, which change the vector in place. `Length`,
 * `Normalized`, `Distance` and the angle functions build on the same few products.
 */
#pragma once
// 2D vectors in world units (y up) or canvas pixels (y down), as the caller says.
#include <cmath>

namespace ms {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison of both floats, with no tolerance.
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root; enough for comparing lengths against a squared limit.
    constexpr float SqrLength() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float l = Length();
        // Vectors of length 1e-6 or less become zero, which avoids dividing by almost nothing;
        // callers can't count on a unit result.
        return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    // Positive when `b` lies counter-clockwise of `a` with y up: (1,0) and (0,1) give 1, swapped
    // they give -1.
    static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    // Signed angle from a to b in degrees, counter-clockwise positive.
    static float SignedAngle(Vec2 a, Vec2 b) {
        // `atan2` needs no unit vectors, since both arguments scale alike. From (1,0) to (0,2) is
        // 90, the reverse is -90. With y down the same sign looks clockwise on screen.
        return std::atan2(Cross(a, b), Dot(a, b)) * 57.29577951308232f;
    }
    static float Angle(Vec2 a, Vec2 b) { return std::fabs(SignedAngle(a, b)); }
    static constexpr Vec2 Zero() { return {0, 0}; }
    static constexpr Vec2 One() { return {1, 1}; }
    static constexpr Vec2 Up() { return {0, 1}; }
    static constexpr Vec2 Down() { return {0, -1}; }
    static constexpr Vec2 Left() { return {-1, 0}; }
    static constexpr Vec2 Right() { return {1, 0}; }
};

constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

}  // namespace ms
