/*
 * Supplies the arithmetic that transforms are built on, as plain values whose operators return new
 * results and leave their operands alone, apart from += and -=. A Vector2 turns into a Vector3
 * silently with z = 0, while the way back must be spelled out. Quaternions combine right to left,
 * so a parent's rotation stands on the left of the local one. The fmt formatters at the end let
 * both vector types be passed straight to a format call.
 */
#pragma once
// Small value types of the object model: Vector2, Vector3, Quaternion (rotations in degrees, applied Z, X, Y),
// Color. Vectors print as "(x.xx, y.yy, z.zz)", the form the game's log lines use.
#include <fmt/format.h>

#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0.0f, y = 0.0f;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float k) const { return {x * k, y * k}; }
    constexpr Vector2 operator/(float k) const { return {x / k, y / k}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    // Exact comparison of the floats, with no tolerance; values that differ only by rounding are
    // unequal.
    constexpr bool operator==(const Vector2&) const = default;
    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector2 Normalized() const {
        float m = Magnitude();
        // A vector this short has no dependable direction, so the result is zero and callers must
        // not count on length 1.
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // t is not clamped: from 0 to 10, a t of 1.5 gives 15.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: implicit, as 2D code expects
    // Explicit because it drops z, which an implicit conversion would lose unnoticed.
    constexpr explicit operator Vector2() const { return {x, y}; }
    constexpr Vector2 XY() const { return {x, y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float k) const { return {x * k, y * k, z * k}; }
    constexpr Vector3 operator/(float k) const { return {x / k, y / k, z / k}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    // Saves the square root when only comparing lengths, but the limit must then be squared too:
    // (3, 4, 0) gives 25 here and 5 from Magnitude.
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: x cross y gives +z, and swapping the two flips the sign.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Steps in a straight line without passing the target: from 0 to 10 with maxDelta 3, repeated
    // calls give 3, 6, 9 and then 10. A negative maxDelta moves away from the target.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.Magnitude();
        // Returning target itself makes arrival exact, so callers can test it with ==; the second
        // check keeps a tiny m out of the division below.
        if (m <= maxDelta || m < 1e-6f) return target;
        return current + d / m * maxDelta;
    }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Zero() { return {}; }
};

// The defaults are the identity rotation, so a value-initialized quaternion turns nothing.
struct Quaternion {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
    static Quaternion Identity() { return {}; }
    // Rotation about Z, then X, then Y, angles in degrees.
    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
    Vector3 EulerAngles() const;
    // a * b applies b first and then a, so swapping the operands generally gives another rotation.
    Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vector3 operator*(Vector3 v) const;
    // This is the conjugate, which equals the inverse only at unit length; Euler builds such
    // quaternions, up to rounding.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    // Compares the four numbers, not the rotation: q and its negation turn vectors alike but are
    // unequal here.
    bool operator==(const Quaternion&) const = default;
};

// The default is opaque white, whereas Clear has all four channels at 0, alpha included.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace engine

// Specialized outside namespace engine, as the template belongs to fmt. The base class supplies
// parse, but format does not use the parsed options, so a width in the format string changes
// nothing.
template <>
struct fmt::formatter<engine::Vector3> : fmt::formatter<std::string_view> {
    auto format(const engine::Vector3& v, fmt::format_context& ctx) const {
        // Two decimals each: (1, 2.5, -3) prints as "(1.00, 2.50, -3.00)".
        return fmt::format_to(ctx.out(), "({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
    }
};
// Has its own formatter so that a Vector2 prints two numbers, without the z = 0 it would gain as a
// Vector3.
template <>
struct fmt::formatter<engine::Vector2> : fmt::formatter<std::string_view> {
    auto format(const engine::Vector2& v, fmt::format_context& ctx) const {
        return fmt::format_to(ctx.out(), "({:.2f}, {:.2f})", v.x, v.y);
    }
};
