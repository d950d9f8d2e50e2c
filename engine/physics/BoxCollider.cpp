/*
 * Keeps a box's centre and size, reports changes through ShapeChanged and builds the Bullet shape.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"

namespace eng {

void BoxCollider::SetCenter(const Vec3& c) {
  center_ = c;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vec3& s) {
  size_ = glm::abs(s);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vec3& scale) {
  // The floor gives a zero-sized axis some thickness.
  Vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, Vec3(1e-4f));
  auto shape = std::make_unique<btBoxShape>(phys::ToBt(half));
  // Keep the margin inside small boxes so thin walls stay thin.
  float minHalf = std::min(half.x, std::min(half.y, half.z));
  // A smallest half extent of 0.05 gets a margin of 0.025.
  if (minHalf < 0.04f * 2) shape->setMargin(minHalf * 0.5f);
  return shape;
}

}  // namespace eng
