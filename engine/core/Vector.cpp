/*
 * Converts between Euler degrees and quaternions and rotates vectors; angles read back lie from 0
 * up to, but not including, 360.
 */
#include "engine/core/Vector.h"

#include <numbers>

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
Quaternion AxisAngle(Vector3 axis, float degrees) {
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}
// For example, -90 becomes 270 and 359.9999 becomes 0.
float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // Snap values that are 360 within rounding to 0 so 180-degree turns read back exactly.
    if (r > 359.9995f) r = 0.0f;
    return r;
}
}  // namespace

Quaternion Quaternion::Euler(Vector3 d) {
    return AxisAngle({0, 1, 0}, d.y) * AxisAngle({1, 0, 0}, d.x) * AxisAngle({0, 0, 1}, d.z);
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Y * X * Z.
    float sinX = 2.0f * (w * x - y * z);
    float ex;
    float ey;
    float ez;
    // Near 90 degrees about X, the Y and Z turns share one axis and only their combination can be
    // read back, so Y takes it all and Z is 0. It also keeps a sinX rounded past 1 out of asin.
    if (std::fabs(sinX) >= 0.99999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg * -1.0f;
        ez = 0.0f;
    } else {
        ex = std::asin(sinX) * kRadToDeg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

// Expects a unit quaternion. A 90-degree turn about z on (1, 0, 0) gives t = (0, 1.41, 0) and the
// result (0, 1, 0).
Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

}  // namespace engine
