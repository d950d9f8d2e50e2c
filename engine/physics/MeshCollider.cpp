/*
 * Turns a triangle mesh into a Bullet shape: a convex hull of the vertices, or a triangle mesh
 * with a bounding volume tree. Setting the mesh or the convex flag calls ShapeChanged, and
 * BuildShape makes the shape from the stored data. The concave shape reads indices_, scaled_ and
 * array_ in place, so these must live as long as it does.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

// Defined here because the header only forward declares btTriangleIndexVertexArray, which
// unique_ptr needs complete to delete.
MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

// With 7 indices, two triangles are examined and the seventh index is left out; that alone
// triggers the warning, with a dropped count of 0.
void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
  vertices_ = std::move(vertices);
  indices_.clear();
  size_t dropped = 0;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    bool ok = true;
    // The sign test comes first, as a negative index cast to size_t would be huge.
    for (size_t k = 0; k < 3; ++k) ok = ok && indices[i + k] >= 0 && size_t(indices[i + k]) < vertices_.size();
    if (ok)
      indices_.insert(indices_.end(), {indices[i], indices[i + 1], indices[i + 2]});
    else
      ++dropped;
  }
  if (dropped || indices.size() % 3)
    Log::Warning("physics: mesh collider dropped " + std::to_string(dropped) + " bad triangles");
  ShapeChanged();
}

void MeshCollider::SetConvex(bool on) {
  if (convex_ == on) return;
  convex_ = on;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vec3& scale) {
  Rigidbody* rb = AttachedRigidbody();
  bool useHull = convex_;
  if (!useHull && rb && !rb->IsKinematic()) {
    useHull = true;
    if (!warnedConcave_ && gameObject()) {
      Log::Warning("physics: " + gameObject()->Name() + " has a concave mesh on a dynamic body; using its hull");
      warnedConcave_ = true;
    }
  }
  if (vertices_.empty() || (!useHull && indices_.empty())) {
    // Nothing to collide with yet: a tiny sphere keeps the body valid.
    return std::make_unique<btSphereShape>(1e-3f);
  }
  if (useHull) {
    auto hull = std::make_unique<btConvexHullShape>();
    // False puts off the bounding box update, which then runs once after the last point.
    for (const Vec3& v : vertices_) hull->addPoint(phys::ToBt(v * scale), false);
    hull->recalcLocalAabb();
    hull->setMargin(0.01f);
    if (hull->getNumPoints() > 64) hull->optimizeConvexHull();
    return hull;
  }
  scaled_.resize(vertices_.size() * 3);
  for (size_t i = 0; i < vertices_.size(); ++i) {
    Vec3 v = vertices_[i] * scale;
    scaled_[i * 3] = v.x;
    scaled_[i * 3 + 1] = v.y;
    scaled_[i * 3 + 2] = v.z;
  }
  // The world takes the body out of Bullet before rebuilding, so the previous shape (which read
  // the previous array) is never used again; its destructor does not read the array.
  auto array = std::make_unique<btTriangleIndexVertexArray>(int(indices_.size() / 3), indices_.data(),
                                                            int(3 * sizeof(int)), int(vertices_.size()),
                                                            scaled_.data(), int(3 * sizeof(float)));
  // Bullet keeps a raw pointer to the array, hence the move into array_ below.
  auto shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
  array_ = std::move(array);
  return shape;
}

}  // namespace eng
