#pragma once
// A triangle mesh (vertices plus three indices per triangle) in its object's frame.
// Concave (the default) for static and kinematic use; convex uses the vertices' hull and is what
// a dynamic body needs. The convex flag may be switched on a live body: the shape is rebuilt and
// contacts continue. A concave mesh on a dynamic rigidbody is simulated as its hull (logged once).
#include <vector>

#include "engine/physics/Collider.h"

class btTriangleIndexVertexArray;

namespace eng {

class MeshCollider : public Collider {
 public:
  MeshCollider();
  ~MeshCollider() override;

  /// Sets the mesh; indices are three per triangle and must be below vertices.size() (bad
  /// triangles are dropped with a warning).
  void SetMesh(std::vector<Vec3> vertices, std::vector<int> indices);
  const std::vector<Vec3>& Vertices() const { return vertices_; }
  const std::vector<int>& Indices() const { return indices_; }
  bool IsConvex() const { return convex_; }
  void SetConvex(bool on);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) override;

 private:
  std::vector<Vec3> vertices_;
  std::vector<int> indices_;
  std::vector<float> scaled_;  // vertex data the concave shape reads
  std::unique_ptr<btTriangleIndexVertexArray> array_;
  bool convex_ = false;
  bool warnedConcave_ = false;
};

}  // namespace eng
