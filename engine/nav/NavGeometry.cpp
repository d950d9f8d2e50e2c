/*
 * Collects triangles and area volumes in world space as plain arrays for a navigation build.
 * Meshes, boxes and quads are all reduced to indexed triangles appended to one shared vertex list,
 * so indices are offset by the number of vertices already there. Winding decides which side of a
 * face is walkable, so boxes and quads go through a helper that orients each face, and mirrored
 * meshes have theirs flipped back. Volumes are kept apart from the triangles, and each footprint
 * is reduced to its convex hull before it is stored.
 */
#include "engine/nav/NavGeometry.h"

#include <algorithm>

namespace eng {

namespace {

// Appends a face so that its normal (cross of the first two edges) points along `outward`.
void AddOrientedFace(NavGeometry& g, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& outward) {
  // Swapping two corners reverses the normal. For a = (0,0,0), b = (1,0,0), c = (0,0,1) the cross
  // product is (0,-1,0), so with an upward `outward` the face is stored as a, c, b.
  if (glm::dot(glm::cross(b - a, c - a), outward) >= 0)
    g.AddTriangle(a, b, c);
  else
    g.AddTriangle(a, c, b);
}

// 2D cross product of (a - o) and (b - o).
float Cross2(const Vec2& o, const Vec2& a, const Vec2& b) {
  // Positive when o, a, b turn counter-clockwise in the (x, y) plane, zero when they lie on one
  // line.
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Convex hull of a point set (monotone chain); collinear points are dropped.
std::vector<Vec2> ConvexHull(std::vector<Vec2> pts) {
  // The chain needs points ordered by x, then y, so that equal points end up next to each other.
  std::sort(pts.begin(), pts.end(), [](const Vec2& p, const Vec2& q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
  if (pts.size() < 3) return pts;
  // The two passes together can hold more entries than there are points, because the end points
  // are visited twice.
  std::vector<Vec2> hull(pts.size() * 2);
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && Cross2(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // The second pass walks back along the other side. The limit t keeps it from popping points that
  // the first pass settled.
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross2(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
    hull[k++] = pts[i - 1];
  }
  // The last entry repeats the first point, so it is cut off. Points all on one line leave just
  // two entries, which AddVolume rejects.
  hull.resize(k - 1);
  return hull;
}

}  // namespace

void NavGeometry::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
  int base = int(vertices_.size());
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
  indices_.insert(indices_.end(), {base, base + 1, base + 2});
}

void NavGeometry::AddMesh(const std::vector<Vec3>& vertices, const std::vector<int>& indices, const Mat4& toWorld) {
  const int base = int(vertices_.size());
  for (const Vec3& v : vertices) vertices_.push_back(Vec3(toWorld * Vec4(v, 1)));
  // A negative determinant, as from a scale of (-1, 1, 1), means the transform turns faces inside
  // out.
  const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0;
  const int n = int(vertices.size());
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // The check is against this mesh's own vertex count; a larger index plus base could otherwise
    // reach vertices added later by another mesh.
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;  // a bad index is skipped
    if (mirrored) std::swap(b, c);
    indices_.insert(indices_.end(), {base + a, base + b, base + c});
  }
}

void NavGeometry::AddBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation) {
  const Vec3 h = glm::abs(halfExtents);
  auto corner = [&](float sx, float sy, float sz) { return center + rotation * Vec3(sx * h.x, sy * h.y, sz * h.z); };
  // Each face: its outward axis and two tangent axes in box space.
  const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    // The modulo wraps the axes round: for axis 2 the tangents are axes 0 and 1.
    const Vec3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
    for (float side : {-1.f, 1.f}) {
      const Vec3 n = axes[axis] * side;
      auto p = [&](float a, float b) {
        Vec3 s = n + u * a + v * b;
        return corner(s.x, s.y, s.z);
      };
      const Vec3 outward = rotation * n;
      Vec3 p00 = p(-1, -1), p10 = p(1, -1), p11 = p(1, 1), p01 = p(-1, 1);
      AddOrientedFace(*this, p00, p10, p11, outward);
      AddOrientedFace(*this, p00, p11, p01, outward);
    }
  }
}

void NavGeometry::AddQuad(const Vec3& center, const Vec2& size, const Quat& rotation) {
  const Vec3 hx = rotation * Vec3(size.x * 0.5f, 0, 0), hz = rotation * Vec3(0, 0, size.y * 0.5f);
  // The face follows the rotated up axis, so a quad turned upside down faces down and is not
  // walkable.
  const Vec3 up = rotation * kUp;
  Vec3 a = center - hx - hz, b = center + hx - hz, c = center + hx + hz, d = center - hx + hz;
  AddOrientedFace(*this, a, b, c, up);
  AddOrientedFace(*this, a, c, d, up);
}

void NavGeometry::AddVolume(NavVolume volume) {
  // Written as a negated comparison so that a NaN height is refused too.
  if (volume.footprint.size() < 3 || !(volume.maxY > volume.minY)) return;
  volume.footprint = ConvexHull(std::move(volume.footprint));
  if (volume.footprint.size() < 3) return;
  volumes_.push_back(std::move(volume));
}

void NavGeometry::MarkBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation, int area) {
  NavVolume vol;
  vol.area = area;
  vol.minY = 1e30f;
  vol.maxY = -1e30f;
  const Vec3 h = glm::abs(halfExtents);
  // The three low bits of i choose the sign on each axis: i = 5 gives (+h.x, -h.y, +h.z). An
  // upright box yields each footprint point twice, and the hull drops the duplicates.
  for (int i = 0; i < 8; ++i) {
    Vec3 p = center + rotation * Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    vol.footprint.push_back({p.x, p.z});
    vol.minY = std::min(vol.minY, p.y);
    vol.maxY = std::max(vol.maxY, p.y);
  }
  AddVolume(std::move(vol));
}

bool NavGeometry::Bounds(Vec3& min, Vec3& max) const {
  if (vertices_.empty()) return false;
  min = max = vertices_[0];
  for (const Vec3& v : vertices_) {
    min = glm::min(min, v);
    max = glm::max(max, v);
  }
  return true;
}

void NavGeometry::Clear() {
  vertices_.clear();
  indices_.clear();
  volumes_.clear();
}

}  // namespace eng
