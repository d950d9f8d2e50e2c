/*
 * Builds flat-shaded triangle meshes and merges them into larger models. The round primitives turn
 * a profile of rings into strips with Lathe and close flat ends with Disc; both pass through
 * AddOutward, which settles the winding before AddTriangle stores the vertices, indices and
 * normal. ModelBuilder::Add takes finished primitives and folds them into one mesh through Append.
 * Geometry goes into the last submesh, and each edit that adds or clears geometry raises the
 * version the renderer watches.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979f;

// Adds a triangle of a convex primitive centred on the origin, turning its winding so that the
// face normal points away from the centre (primitive builders then need no winding care).
void AddOutward(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec2 ua, Vec2 ub, Vec2 uc) {
  // The cross product's length is twice the triangle's area, so the test below drops slivers as
  // well as exact zeros. At a sphere's pole one ring has practically no radius, and one of each
  // quad's two triangles vanishes here.
  Vec3 n = glm::cross(b - a, c - a);
  if (glm::dot(n, n) < 1e-12f) return;  // collapsed at a pole
  // The corners' mean stands for the face's position: if the normal points against it, the face
  // looks inward. This only works when the face's plane misses the origin, since otherwise the
  // product is zero and tells nothing.
  if (glm::dot(n, (a + b + c) / 3.f) < 0) {
    std::swap(b, c);
    // The UVs must be swapped with their corners, or the texture would be mirrored on turned
    // faces.
    std::swap(ub, uc);
  }
  m.AddTriangle(a, b, c, Color::White(), ua, ub, uc);
}

void AddOutwardQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 ua, Vec2 ub, Vec2 uc, Vec2 ud) {
  AddOutward(m, a, b, c, ua, ub, uc);
  AddOutward(m, a, c, d, ua, uc, ud);
}

// Rings of points around the Y axis; ring k at height ys[k] with radius rs[k].
void Lathe(Mesh& m, const std::vector<float>& ys, const std::vector<float>& rs, int segments) {
  // Each pair of neighbouring rings gives one strip of quads, so n rings give n - 1 strips. Rings
  // are expected in order along the axis, and rs needs at least as many entries as ys.
  for (size_t k = 0; k + 1 < ys.size(); ++k) {
    for (int i = 0; i < segments; ++i) {
      float p0 = 2 * kPi * i / segments, p1 = 2 * kPi * (i + 1) / segments;
      auto at = [&](size_t ring, float p) { return Vec3(std::cos(p) * rs[ring], ys[ring], std::sin(p) * rs[ring]); };
      // The last segment ends at u = 1 instead of wrapping to 0, which keeps the texture from
      // running backwards across the seam.
      float u0 = float(i) / segments, u1 = float(i + 1) / segments;
      // v follows the ring's index, not its height, so unevenly spaced rings still get equal
      // shares of the texture. The divisor cannot be zero because the loop needs two rings to run.
      float v0 = float(k) / (ys.size() - 1), v1 = float(k + 1) / (ys.size() - 1);
      AddOutwardQuad(m, at(k, p0), at(k + 1, p0), at(k + 1, p1), at(k, p1), {u0, v0}, {u0, v1}, {u1, v1},
                     {u1, v0});
    }
  }
}

// A fan of triangles around the centre point at height y. The height must not be 0, because
// AddOutward takes the facing from the side of the origin the disc lies on.
void Disc(Mesh& m, float y, float r, int segments) {
  for (int i = 0; i < segments; ++i) {
    float p0 = 2 * kPi * i / segments, p1 = 2 * kPi * (i + 1) / segments;
    Vec3 a(0, y, 0), b(std::cos(p0) * r, y, std::sin(p0) * r), c(std::cos(p1) * r, y, std::sin(p1) * r);
    AddOutward(m, a, b, c, {0.5f, 0.5f}, {0.5f + std::cos(p0) * 0.5f, 0.5f + std::sin(p0) * 0.5f},
               {0.5f + std::cos(p1) * 0.5f, 0.5f + std::sin(p1) * 0.5f});
  }
}

}  // namespace

void Mesh::Grow(const Vec3& p) {
  // The first point replaces the zero default; merging with it would stretch the bounds of a mesh
  // lying away from the origin back to the origin.
  if (!hasBounds_) {
    bounds_.min = bounds_.max = p;
    hasBounds_ = true;
  } else {
    bounds_.min = glm::min(bounds_.min, p);
    bounds_.max = glm::max(bounds_.max, p);
  }
}

void Mesh::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, Color color, Vec2 uva, Vec2 uvb, Vec2 uvc) {
  Vec3 n = glm::cross(b - a, c - a);
  float len = glm::length(n);
  // A collapsed triangle is still stored, with an upward normal in place of a division by zero.
  n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
  // The first triangle opens a submesh by itself, so callers with one material never need
  // BeginSubmesh().
  if (submeshes_.empty()) submeshes_.push_back({0, 0});
  uint32_t base = uint32_t(vertices_.size());
  vertices_.push_back({a, n, uva, color});
  vertices_.push_back({b, n, uvb, color});
  vertices_.push_back({c, n, uvc, color});
  for (uint32_t i = 0; i < 3; ++i) indices_.push_back(base + i);
  submeshes_.back().indexCount += 3;
  Grow(a);
  Grow(b);
  Grow(c);
  Touch();
}

// Splits along the diagonal a-c. Each half computes its own normal, so the four corners must lie
// in one plane to be shaded as a single face.
void Mesh::AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, Color color) {
  AddTriangle(a, b, c, color, {0, 1}, {0, 0}, {1, 0});
  AddTriangle(a, c, d, color, {0, 1}, {1, 0}, {1, 1});
}

// The other mesh's submesh ranges are not carried over: all its triangles join the current
// submesh. It must be a different mesh, since vertices_ grows while other's vertices are being
// read.
void Mesh::Append(const Mesh& other, const Mat4& m, Color color) {
  if (submeshes_.empty()) submeshes_.push_back({0, 0});
  // A mirroring transform flips the winding: swap two corners to keep faces outward.
  bool mirrored = glm::determinant(glm::mat3(m)) < 0;
  // Normals need the inverse transpose to stay perpendicular under uneven scale. With scale (2, 1,
  // 1), a normal along (1, 1, 0) becomes (0.5, 1, 0) before normalizing. The matrix must be
  // invertible, so no axis may be scaled to zero.
  glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
  uint32_t base = uint32_t(vertices_.size());
  for (const MeshVertex& v : other.vertices_) {
    MeshVertex o = v;
    o.position = Vec3(m * Vec4(v.position, 1));
    o.normal = glm::normalize(nm * v.normal);
    o.color = {v.color.r * color.r, v.color.g * color.g, v.color.b * color.b, v.color.a * color.a};
    vertices_.push_back(o);
    Grow(o.position);
  }
  for (size_t i = 0; i + 2 < other.indices_.size(); i += 3) {
    // The other mesh counts its indices from its own first vertex; base shifts them to where its
    // vertices were just appended.
    uint32_t a = other.indices_[i], b = other.indices_[i + 1], c = other.indices_[i + 2];
    if (mirrored) std::swap(b, c);
    indices_.push_back(base + a);
    indices_.push_back(base + b);
    indices_.push_back(base + c);
  }
  submeshes_.back().indexCount += uint32_t(other.indices_.size() / 3 * 3);
  Touch();
}

void Mesh::BeginSubmesh() {
  // An empty submesh is reused, so repeated calls add no blank material slots. After 12 indices
  // the new range starts as {12, 0}.
  if (submeshes_.empty() || submeshes_.back().indexCount > 0)
    submeshes_.push_back({uint32_t(indices_.size()), 0});
}

void Mesh::Clear() {
  vertices_.clear();
  indices_.clear();
  submeshes_.clear();
  bounds_ = {};
  hasBounds_ = false;
  // The version keeps rising instead of starting over, so a refilled mesh cannot repeat a version
  // number already seen.
  Touch();
}

std::shared_ptr<Mesh> Mesh::Box(Vec3 size) {
  auto m = std::make_shared<Mesh>();
  Vec3 h = size * 0.5f;
  const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int a = 0; a < 3; ++a) {
    for (float s : {1.f, -1.f}) {
      Vec3 n = axes[a] * s;
      // The other two axes span the face: for a = 1 the normal is Y, u is Z and v is X.
      // Multiplying by h picks the half size along each axis.
      Vec3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
      Vec3 c = n * h;
      Vec3 du = u * h, dv = v * h;
      AddOutwardQuad(*m, c - du - dv, c - du + dv, c + du + dv, c + du - dv, {0, 0}, {0, 1}, {1, 1}, {1, 0});
    }
  }
  return m;
}

std::shared_ptr<Mesh> Mesh::Sphere(int segments, int rings) {
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  auto m = std::make_shared<Mesh>();
  std::vector<float> ys, rs;
  for (int k = 0; k <= rings; ++k) {
    // The angle runs from the top pole (0) to the bottom pole (pi), so 8 rings give 9 heights from
    // 0.5 to -0.5.
    float t = kPi * k / rings;
    ys.push_back(0.5f * std::cos(t));
    rs.push_back(0.5f * std::sin(t));
  }
  Lathe(*m, ys, rs, segments);
  return m;
}

std::shared_ptr<Mesh> Mesh::Capsule(int segments, int capRings) {
  segments = std::max(3, segments);
  capRings = std::max(1, capRings);
  auto m = std::make_shared<Mesh>();
  std::vector<float> ys, rs;
  // The equator is stored twice, at y = 0.5 here and y = -0.5 below, and Lathe's strip between the
  // two is the straight wall. With 3 cap rings the top heights are 1, 0.933, 0.75 and 0.5.
  for (int k = 0; k <= capRings; ++k) {  // top cap, pole to equator
    float t = 0.5f * kPi * k / capRings;
    ys.push_back(0.5f + 0.5f * std::cos(t));
    rs.push_back(0.5f * std::sin(t));
  }
  for (int k = 0; k <= capRings; ++k) {  // bottom cap, equator to pole
    float t = 0.5f * kPi + 0.5f * kPi * k / capRings;
    ys.push_back(-0.5f + 0.5f * std::cos(t));
    rs.push_back(0.5f * std::sin(t));
  }
  Lathe(*m, ys, rs, segments);
  return m;
}

std::shared_ptr<Mesh> Mesh::Cylinder(int segments) {
  segments = std::max(3, segments);
  auto m = std::make_shared<Mesh>();
  Lathe(*m, {1.f, -1.f}, {0.5f, 0.5f}, segments);
  Disc(*m, 1.f, 0.5f, segments);
  Disc(*m, -1.f, 0.5f, segments);
  return m;
}

std::shared_ptr<Mesh> Mesh::Cone(int segments) {
  segments = std::max(3, segments);
  auto m = std::make_shared<Mesh>();
  // The apex sits at +0.5 and the base at -0.5: the centre test of AddOutward holds for both.
  for (int i = 0; i < segments; ++i) {
    float p0 = 2 * kPi * i / segments, p1 = 2 * kPi * (i + 1) / segments;
    Vec3 apex(0, 0.5f, 0), b(std::cos(p0) * 0.5f, -0.5f, std::sin(p0) * 0.5f),
        c(std::cos(p1) * 0.5f, -0.5f, std::sin(p1) * 0.5f);
    AddOutward(*m, apex, b, c, {0.5f, 1}, {float(i) / segments, 0}, {float(i + 1) / segments, 0});
  }
  Disc(*m, -0.5f, 0.5f, segments);
  return m;
}

std::shared_ptr<Mesh> Mesh::Plane(int cells) {
  cells = std::max(1, cells);
  // The plane passes through the origin, where AddOutward could not tell the sides apart, so the
  // corners are wound by hand.
  auto m = std::make_shared<Mesh>();
  float step = 10.f / cells;
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      float x0 = -5 + x * step, z0 = -5 + z * step, x1 = x0 + step, z1 = z0 + step;
      float u0 = float(x) / cells, u1 = float(x + 1) / cells, v0 = float(z) / cells, v1 = float(z + 1) / cells;
      // Clockwise seen from above (+Y), so the normal is +Y.
      m->AddTriangle({x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, Color::White(), {u0, v0}, {u0, v1}, {u1, v1});
      m->AddTriangle({x0, 0, z0}, {x1, 0, z1}, {x1, 0, z0}, Color::White(), {u0, v0}, {u1, v1}, {u1, v0});
    }
  return m;
}

std::shared_ptr<Mesh> Mesh::Quad() {
  auto m = std::make_shared<Mesh>();
  // Clockwise seen from -Z; UV (0,0) at the bottom-left.
  m->AddTriangle({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, Color::White(), {0, 0}, {0, 1}, {1, 1});
  m->AddTriangle({-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, Color::White(), {0, 0}, {1, 1}, {1, 0});
  return m;
}

ModelBuilder& ModelBuilder::Add(const Mesh& primitive, Vec3 position, Vec3 scale, Color color, Vec3 eulerDeg) {
  // Read right to left: the part is scaled along its own axes, then rotated, then moved, so
  // position is not affected by scale or rotation.
  Mat4 m = glm::translate(Mat4(1), position) * glm::mat4_cast(QuatFromEuler(eulerDeg)) * glm::scale(Mat4(1), scale);
  mesh_.Append(primitive, m, color);
  return *this;
}

}  // namespace eng
