/*
 * Stores the sphere's centre and radius, reporting each change through ShapeChanged, and builds a
 * Bullet sphere from the radius and scale.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

namespace eng {

void SphereCollider::SetCenter(const Vec3& c) {
  center_ = c;
  ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
  radius_ = std::fabs(r);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vec3& scale) {
  Vec3 s = glm::abs(scale);
  // The floor of 1e-4 keeps a zero radius or scale from giving an empty sphere.
  float r = std::max(radius_ * std::max(s.x, std::max(s.y, s.z)), 1e-4f);
  return std::make_unique<btSphereShape>(r);
}

}  // namespace eng
