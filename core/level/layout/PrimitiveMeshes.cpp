/*
 * Supplies one shared mesh per shape and the matrix that stretches it to a primitive's size and
 * places it in the world. LocalTriangles combines the two but takes the placement back out, for
 * callers that apply position and rotation themselves. A new shape needs a case in UnitMesh, and
 * one in MeshMatrix if its mesh does not measure one unit along each axis.
 */
#include "core/level/layout/PrimitiveMeshes.h"

#include <map>
#include <memory>

namespace PrimitiveMeshes {

const eng::Mesh& UnitMesh(PrimitiveShape shape) {
  static std::map<PrimitiveShape, eng::MeshPtr> meshes;
  // The lookup inserts an empty pointer on first use; the switch fills it, and the static map
  // keeps the mesh alive so returned references stay valid.
  auto& m = meshes[shape];
  if (m) return *m;
  switch (shape) {
    case PrimitiveShape::Box: m = eng::Mesh::Box(); break;
    case PrimitiveShape::Cylinder: m = eng::Mesh::Cylinder(12); break;
    case PrimitiveShape::Sphere: m = eng::Mesh::Sphere(12, 7); break;
    case PrimitiveShape::Cone: m = eng::Mesh::Cone(12); break;
    case PrimitiveShape::Capsule: m = eng::Mesh::Capsule(10, 3); break;
    case PrimitiveShape::Plane: m = eng::Mesh::Plane(1); break;
    case PrimitiveShape::Ramp: {
      // A wedge in the unit box: floor at y = -0.5, slope rising from -Z (bottom) to +Z (top).
      m = std::make_shared<eng::Mesh>();
      const eng::Vec3 a(-0.5f, -0.5f, -0.5f), b(0.5f, -0.5f, -0.5f), c(0.5f, -0.5f, 0.5f), d(-0.5f, -0.5f, 0.5f);
      const eng::Vec3 e(-0.5f, 0.5f, 0.5f), f(0.5f, 0.5f, 0.5f);
      // The corner order sets which way a face points, so keep it when editing; reversing it would
      // turn the face inwards.
      m->AddQuad(a, e, f, b);  // the slope, facing up and back
      m->AddQuad(d, c, f, e);  // the vertical back face
      m->AddQuad(a, b, c, d);  // the floor, facing down
      m->AddTriangle(a, d, e);  // the two sides
      m->AddTriangle(b, f, c);
      break;
    }
  }
  return *m;
}

eng::Mat4 MeshMatrix(const MapPrimitive& p) {
  eng::Vec3 s = p.size;
  switch (p.shape) {
    case PrimitiveShape::Cylinder:
    // A cylinder with size.y = 3 gets a y scale of 1.5, and 1.5 * 2 = 3.
    case PrimitiveShape::Capsule: s.y *= 0.5f; break;  // unit meshes are 2 tall
    // The unit plane is 10 x 10, so a 25 m side scales by 2.5. The y scale stays 1 because size.y
    // may be 0, which would flatten the matrix.
    case PrimitiveShape::Plane: s = {p.size.x / 10.f, 1, p.size.z / 10.f}; break;
    default: break;
  }
  return glm::translate(eng::Mat4(1), p.position) * glm::mat4_cast(eng::QuatFromEuler(p.rotation)) *
         glm::scale(eng::Mat4(1), s);
}

// Appends to both vectors, but the indices count from this mesh's first vertex, so pass them in
// empty.
void LocalTriangles(const MapPrimitive& p, std::vector<eng::Vec3>& verts, std::vector<int>& idx) {
  eng::Mat4 m = MeshMatrix(p);
  eng::Mat4 placement = glm::translate(eng::Mat4(1), p.position) * glm::mat4_cast(eng::QuatFromEuler(p.rotation));
  // Undoing the placement leaves just the scale from MeshMatrix.
  eng::Mat4 local = glm::inverse(placement) * m;
  const eng::Mesh& mesh = UnitMesh(p.shape);
  for (const auto& v : mesh.Vertices()) verts.push_back(eng::Vec3(local * eng::Vec4(v.position, 1)));
  for (uint32_t i : mesh.Indices()) idx.push_back(int(i));
}

}  // namespace PrimitiveMeshes
