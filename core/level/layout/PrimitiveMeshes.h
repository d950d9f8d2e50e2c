#pragma once
// The meshes of map primitives: one unit mesh per shape, placed to fill a primitive's box. Shared
// by the map's drawing, its colliders and its navigation.
#include <vector>

#include "core/level/layout/MapPrimitive.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace PrimitiveMeshes {

/// The unit mesh of a shape (made once, shared by every map).
const eng::Mesh& UnitMesh(PrimitiveShape shape);
/// Placement of the shape's unit mesh so it fills the primitive's box.
eng::Mat4 MeshMatrix(const MapPrimitive& p);
/// The shape's triangles in the primitive's own frame (position and rotation excluded).
void LocalTriangles(const MapPrimitive& p, std::vector<eng::Vec3>& verts, std::vector<int>& idx);

}  // namespace PrimitiveMeshes
