#pragma once
// Maths types and the world's conventions: Y up, +Z forward, +X right (a left-handed frame, as
// the renderer's LH projection shows it). Euler angles are in degrees and compose as
// yaw (Y) * pitch (X) * roll (Z), so a positive pitch tilts the forward axis downwards and a
// positive yaw turns it to the right.
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cmath>
#include <string>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// An RGBA colour, four floats from 0 to 1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
  Vec4 ToVec4() const { return {r, g, b, a}; }
  bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};

/// Rotation from Euler angles in degrees (applied roll, then pitch, then yaw).
inline Quat QuatFromEuler(const Vec3& deg) {
  Quat qy = glm::angleAxis(glm::radians(deg.y), kUp);
  Quat qx = glm::angleAxis(glm::radians(deg.x), kRight);
  Quat qz = glm::angleAxis(glm::radians(deg.z), kForward);
  return glm::normalize(qy * qx * qz);
}

/// Euler angles in degrees, each in [0, 360), that QuatFromEuler turns back into q.
Vec3 EulerFromQuat(const Quat& q);

inline float Wrap360(float deg) {
  float r = std::fmod(deg, 360.f);
  return r < 0 ? r + 360.f : r;
}

/// The angle in (-180, 180] equivalent to deg.
inline float WrapAngle(float deg) {
  float r = Wrap360(deg);
  return r > 180.f ? r - 360.f : r;
}

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float MoveTowards(float cur, float target, float maxDelta) {
  if (std::fabs(target - cur) <= maxDelta) return target;
  return cur + (target > cur ? maxDelta : -maxDelta);
}

/// Rotation that turns +Z to look along dir with the given up.
Quat LookRotation(const Vec3& dir, const Vec3& up = kUp);

std::string ToString(const Vec3& v);
bool IsFinite(const Vec3& v);

}  // namespace eng
