#pragma once
// A triangle mesh in the game's low-poly style: every triangle has its own three vertices and
// its face normal (flat shading), plus a vertex colour so a model merged from several
// primitives keeps one colour per part and still draws in one call. The renderer relies on this:
// normal and colour are the same on a triangle's three vertices, so it lights each face once.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
  Color color = Color::White();
};

/// An axis-aligned box, in the mesh's local space.
struct Bounds {
  Vec3 min{0}, max{0};
  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 Extents() const { return (max - min) * 0.5f; }
};

class Mesh {
 public:
  Mesh() = default;

  const std::vector<MeshVertex>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  /// Index ranges, one per material slot; a mesh without explicit submeshes has one.
  struct Submesh {
    uint32_t indexOffset = 0, indexCount = 0;
  };
  const std::vector<Submesh>& Submeshes() const { return submeshes_; }
  const Bounds& LocalBounds() const { return bounds_; }
  /// Changes with every edit, so the renderer re-uploads the mesh.
  uint64_t Version() const { return version_; }
  size_t TriangleCount() const { return indices_.size() / 3; }

  /// Appends one flat triangle (counter-clockwise seen from outside is not required: the
  /// normal is taken from the winding a, b, c in the left-handed frame, i.e. clockwise seen
  /// from the side it faces).
  void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, Color color = Color::White(),
                   Vec2 uva = {0, 0}, Vec2 uvb = {1, 0}, Vec2 uvc = {1, 1});
  /// Appends a flat quad a-b-c-d (same winding rule as AddTriangle).
  void AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, Color color = Color::White());
  /// Appends another mesh transformed by m and tinted by color (multiplied with its vertex
  /// colours), into the current submesh. This is how merged models are built.
  void Append(const Mesh& other, const Mat4& m, Color color = Color::White());
  /// Closes the current submesh and starts a new one (for a further material slot).
  void BeginSubmesh();
  void Clear();

  // --- primitives, centred on the origin, in the game's units (1 = one metre) ---
  /// A cube of side 1 (or size), with UVs 0..1 per face.
  static std::shared_ptr<Mesh> Box(Vec3 size = Vec3(1));
  /// A low-poly UV sphere of diameter 1.
  static std::shared_ptr<Mesh> Sphere(int segments = 14, int rings = 8);
  /// A capsule of height 2 and diameter 1 along Y (as the game's character capsules).
  static std::shared_ptr<Mesh> Capsule(int segments = 12, int capRings = 3);
  /// A cylinder of height 2 and diameter 1 along Y.
  static std::shared_ptr<Mesh> Cylinder(int segments = 14);
  /// A cone of height 1 and base diameter 1, apex up, base at y = -0.5.
  static std::shared_ptr<Mesh> Cone(int segments = 14);
  /// A 10 x 10 ground plane facing +Y, split in cells x cells squares.
  static std::shared_ptr<Mesh> Plane(int cells = 10);
  /// A 1 x 1 quad in the XY plane facing -Z (towards a camera looking along +Z).
  static std::shared_ptr<Mesh> Quad();

 private:
  void Touch() { ++version_; }
  void Grow(const Vec3& p);

  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Submesh> submeshes_;
  Bounds bounds_;
  bool hasBounds_ = false;
  uint64_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

/// Builds a low-poly model from several primitives, each placed and coloured: the parts are
/// merged into one mesh (one draw call) and keep their colours as vertex colours.
class ModelBuilder {
 public:
  /// Adds a part: `primitive` placed at position with rotation (Euler degrees) and scale.
  ModelBuilder& Add(const Mesh& primitive, Vec3 position, Vec3 scale, Color color, Vec3 eulerDeg = Vec3(0));
  /// The merged mesh (the builder may be reused afterwards).
  MeshPtr Build() const { return std::make_shared<Mesh>(mesh_); }

 private:
  Mesh mesh_;
};

}  // namespace eng
