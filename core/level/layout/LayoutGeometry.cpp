/*
 * Intersects rays with primitives analytically and measures their boxes and footprints.
 * RaycastPrimitive moves the ray into the primitive's local frame, where LocalSpan describes the
 * shape by slabs, half-spaces and quadratics that narrow a Span of ray parameters; the lower end
 * of the span is the entry point. Rotation keeps lengths, so with a unit direction the parameter
 * is also a world distance. FootprintDistance works in the local XZ plane when the primitive is
 * only yawed and otherwise falls back to PrimitiveWorldBounds. The functions share no state.
 */
#include "core/level/layout/LayoutGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using eng::Vec3;
constexpr float kInf = std::numeric_limits<float>::infinity();

// A parameter range [lo, hi] along a ray; empty when lo > hi.
struct Span {
  // Starts as the whole line, also behind the origin. Clip only shrinks it, so a span that has
  // become empty stays empty through later clips.
  float lo = -kInf, hi = kInf;
  bool Empty() const { return lo > hi; }
  void Clip(float a, float b) { lo = std::max(lo, a), hi = std::min(hi, b); }
};

// Clips to lo <= o + t*d <= hi on one axis.
void ClipSlab(Span& s, float o, float d, float lo, float hi) {
  // A ray parallel to the slab would divide by almost zero. Its coordinate never leaves o, so the
  // slab either keeps the whole span or empties it.
  if (std::fabs(d) < 1e-9f) {
    if (o < lo || o > hi) s.lo = kInf, s.hi = -kInf;
    return;
  }
  float t1 = (lo - o) / d, t2 = (hi - o) / d;
  // A negative d meets hi before lo, hence the sorting: o = 5, d = -1 and the slab [-1, 1] give t1
  // = 6, t2 = 4 and the range [4, 6].
  s.Clip(std::min(t1, t2), std::max(t1, t2));
}

// Clips to the half-space dot(n, o + t*d) <= 0.
void ClipHalfSpace(Span& s, const Vec3& n, const Vec3& o, const Vec3& d) {
  float num = glm::dot(n, o), den = glm::dot(n, d);
  if (std::fabs(den) < 1e-9f) {
    if (num > 0) s.lo = kInf, s.hi = -kInf;
    return;
  }
  float t = -num / den;
  // A negative den means the ray is heading into the half-space, so the part after the crossing is
  // kept; otherwise the part before it.
  if (den < 0) s.Clip(t, kInf);
  else s.Clip(-kInf, t);
}

// The part of [lo, hi] where a*t^2 + b*t + c <= 0, assumed to be one interval (convex shapes).
Span QuadraticInside(float a, float b, float c, Span range) {
  Span none{kInf, -kInf};
  if (range.Empty()) return none;
  // Without a squared term the formula below would divide by zero. What remains is a linear
  // inequality, or just the sign of c when b vanishes too.
  if (std::fabs(a) < 1e-9f) {
    if (std::fabs(b) < 1e-9f) return c <= 0 ? range : none;
    float t = -c / b;
    if (b > 0) range.Clip(-kInf, t);
    else range.Clip(t, kInf);
    return range;
  }
  float disc = b * b - 4 * a * c;
  // With no real roots the quadratic keeps the sign of a: positive means the ray never gets
  // inside, negative means it is inside over the whole range.
  if (disc < 0) return a > 0 ? none : range;
  float sq = std::sqrt(disc);
  float r1 = (-b - sq) / (2 * a), r2 = (-b + sq) / (2 * a);
  // A negative a reverses the root order: a = -1, b = 0, c = 1 gives r1 = 1 and r2 = -1.
  if (r1 > r2) std::swap(r1, r2);
  if (a > 0) {
    range.Clip(r1, r2);
    return range;
  }
  // Outside the roots: keep the piece that overlaps the range first.
  Span left = range, right = range;
  left.Clip(-kInf, r1);
  right.Clip(r2, kInf);
  return left.Empty() ? right : left;
}

// Dividing by the radii turns an ellipsoid into the unit sphere without changing t. For radius 2,
// an origin 5 above the centre and a direction straight down, a = 0.25, b = -2.5 and c = 5.25, so
// the span is [3, 7].
Span SphereSpan(const Vec3& o, const Vec3& d, const Vec3& radius, float yOffset) {
  Vec3 so = (o - Vec3(0, yOffset, 0)) / radius, sd = d / radius;
  return QuadraticInside(glm::dot(sd, sd), 2 * glm::dot(so, sd), glm::dot(so, so) - 1, Span{});
}

Span CylinderSpan(const Vec3& o, const Vec3& d, float rx, float rz, float halfY) {
  float ax = o.x / rx, az = o.z / rz, bx = d.x / rx, bz = d.z / rz;
  Span s;
  // The height limits go in first as the range for the round side. For a vertical ray the
  // quadratic has no t left, and c alone tells whether it runs inside the circle.
  ClipSlab(s, o.y, d.y, -halfY, halfY);
  return QuadraticInside(bx * bx + bz * bz, 2 * (ax * bx + az * bz), ax * ax + az * az - 1, s);
}

// The span of the ray inside the primitive's shape, in local coordinates.
Span LocalSpan(const MapPrimitive& p, const Vec3& o, const Vec3& d) {
  Vec3 h = p.size * 0.5f;
  Span s;
  switch (p.shape) {
    case PrimitiveShape::Box:
      ClipSlab(s, o.x, d.x, -h.x, h.x);
      ClipSlab(s, o.y, d.y, -h.y, h.y);
      ClipSlab(s, o.z, d.z, -h.z, h.z);
      return s;
    case PrimitiveShape::Ramp:
      ClipSlab(s, o.x, d.x, -h.x, h.x);
      ClipSlab(s, o.y, d.y, -h.y, h.y);
      ClipSlab(s, o.z, d.z, -h.z, h.z);
      // Solid under the slope through (y=-h.y, z=-h.z) and (y=+h.y, z=+h.z).
      ClipHalfSpace(s, Vec3(0, h.z, -h.y), o, d);
      return s;
    case PrimitiveShape::Plane: {
      if (std::fabs(d.y) < 1e-9f) return Span{kInf, -kInf};
      // A plane has no thickness: the span is the single crossing with y = 0. A negative t lies
      // behind the origin and is dropped by RaycastPrimitive.
      float t = -o.y / d.y;
      Vec3 q = o + d * t;
      if (std::fabs(q.x) > h.x || std::fabs(q.z) > h.z) return Span{kInf, -kInf};
      return Span{t, t};
    }
    case PrimitiveShape::Sphere:
      return SphereSpan(o, d, h, 0);
    case PrimitiveShape::Cylinder:
      return CylinderSpan(o, d, h.x, h.z, h.y);
    case PrimitiveShape::Cone: {
      // Radius shrinks linearly from the base (y = -h.y) to the apex (y = +h.y).
      float ax = o.x / h.x, az = o.z / h.z, bx = d.x / h.x, bz = d.z / h.z;
      // At the base y = -h.y this gives c = 1, the full radius, and at the apex y = h.y it gives
      // 0.
      float c = 0.5f - o.y / (2 * h.y), e = -d.y / (2 * h.y);  // base-relative radius s(t) = c + e t
      ClipSlab(s, o.y, d.y, -h.y, h.y);
      return QuadraticInside(bx * bx + bz * bz - e * e, 2 * (ax * bx + az * bz - c * e), ax * ax + az * az - c * c, s);
    }
    case PrimitiveShape::Capsule: {
      // Half the length of the straight middle part; the caps are centred at its ends. Size (1, 2,
      // 1) gives r = 0.5 and seg = 0.5. A capsule shorter than it is wide gets seg = 0.
      float r = h.x, seg = std::max(0.f, h.y - r);
      Span parts[3] = {CylinderSpan(o, d, h.x, h.z, seg), SphereSpan(o, d, Vec3(h.x, h.x, h.z), seg),
                       SphereSpan(o, d, Vec3(h.x, h.x, h.z), -seg)};
      // The capsule is convex and its parts overlap, so the smallest lo and the largest hi bound
      // the union without a gap.
      Span u{kInf, -kInf};
      for (const Span& part : parts)
        if (!part.Empty()) u.lo = std::min(u.lo, part.lo), u.hi = std::max(u.hi, part.hi);
      return u;
    }
  }
  return Span{kInf, -kInf};
}

bool TurnedAboutYOnly(const MapPrimitive& p) {
  return std::fabs(eng::WrapAngle(p.rotation.x)) < 1e-4f && std::fabs(eng::WrapAngle(p.rotation.z)) < 1e-4f;
}

}  // namespace

void PrimitiveWorldBounds(const MapPrimitive& p, Vec3* min, Vec3* max) {
  eng::Quat q = eng::QuatFromEuler(p.rotation);
  Vec3 h = p.size * 0.5f;
  // A plane's size.y plays no part in its shape, so it must not thicken the box.
  if (p.shape == PrimitiveShape::Plane) h.y = 0;
  *min = Vec3(kInf), *max = Vec3(-kInf);
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i pick the sign on each axis, which visits all eight corners.
    Vec3 c((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    Vec3 w = p.position + q * c;
    *min = glm::min(*min, w), *max = glm::max(*max, w);
  }
}

std::optional<float> RaycastPrimitive(const MapPrimitive& p, const Vec3& origin, const Vec3& dir, float maxDistance) {
  eng::Quat inv = glm::inverse(eng::QuatFromEuler(p.rotation));
  Span s = LocalSpan(p, inv * (origin - p.position), inv * dir);
  // A negative hi puts the whole shape behind the origin. A negative lo with hi >= 0 means the
  // origin is inside, which the clamp below reports as 0.
  if (s.Empty() || s.hi < 0 || s.lo > maxDistance) return std::nullopt;
  return std::max(0.f, s.lo);
}

float FootprintDistance(const MapPrimitive& p, float x, float z) {
  if (TurnedAboutYOnly(p)) {
    float yaw = glm::radians(p.rotation.y);
    // Into the local frame: undo the yaw (a positive yaw turns +Z towards +X).
    float dx = x - p.position.x, dz = z - p.position.z;
    // With a yaw of 90 degrees, a point 1 along world +X becomes lx = 0, lz = 1, the local +Z that
    // the yaw had turned there.
    float lx = dx * std::cos(yaw) - dz * std::sin(yaw), lz = dx * std::sin(yaw) + dz * std::cos(yaw);
    float hx = p.size.x * 0.5f, hz = p.size.z * 0.5f;
    bool round = p.shape == PrimitiveShape::Cylinder || p.shape == PrimitiveShape::Cone ||
                 p.shape == PrimitiveShape::Sphere || p.shape == PrimitiveShape::Capsule;
    // The larger half extent serves as the radius, so a 4 by 2 base is measured as a circle of
    // radius 2.
    if (round) return std::max(0.f, std::hypot(lx, lz) - std::max(hx, hz));
    float ox = std::max(0.f, std::fabs(lx) - hx), oz = std::max(0.f, std::fabs(lz) - hz);
    return std::hypot(ox, oz);
  }
  Vec3 mn, mx;
  PrimitiveWorldBounds(p, &mn, &mx);
  // At most one of the two differences per axis is positive, and both are negative or zero when
  // the point lies within the box on that axis.
  float ox = std::max({0.f, mn.x - x, x - mx.x}), oz = std::max({0.f, mn.z - z, z - mx.z});
  return std::hypot(ox, oz);
}
