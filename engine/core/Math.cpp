#include "engine/core/Math.h"

#include <cstdio>

namespace eng {

Vec3 EulerFromQuat(const Quat& qIn) {
  // Decompose R = Ry * Rx * Rz. With m = rotation matrix (column-major in glm, m[col][row]):
  // m[2][1] = -sin(x); m[2][0] = sin(y)cos(x); m[2][2] = cos(y)cos(x);
  // m[0][1] = cos(x)sin(z); m[1][1] = cos(x)cos(z).
  Quat q = glm::normalize(qIn);
  glm::mat3 m = glm::mat3_cast(q);
  float sx = -m[2][1];
  sx = sx > 1.f ? 1.f : (sx < -1.f ? -1.f : sx);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put all of the remaining turn into yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quat LookRotation(const Vec3& dirIn, const Vec3& upIn) {
  float len = glm::length(dirIn);
  if (len < 1e-6f || !std::isfinite(len)) return Quat(1, 0, 0, 0);
  Vec3 f = dirIn / len;
  Vec3 up = upIn;
  if (std::fabs(glm::dot(f, glm::normalize(up))) > 0.9999f) up = std::fabs(f.y) < 0.9f ? kUp : kForward;
  Vec3 r = glm::normalize(glm::cross(up, f));
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: local X, Y, Z in world space
  return glm::normalize(glm::quat_cast(m));
}

std::string ToString(const Vec3& v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return buf;
}

bool IsFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace eng
