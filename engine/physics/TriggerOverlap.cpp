/*
 * Decides whether two Bullet shapes touch without generating contacts. ShapesOverlap tries the
 * cheap answers first: sphere formulas, then padded bounding boxes. What remains goes child by
 * child for compounds, to GJK for two convex shapes, or through a triangle walk for a convex shape
 * against a concave one. The tests share kTouchDistance, so they agree on what counts as touching.
 * Slack comes from the sphere formulas and from separated boxes, and compounds pass on their
 * children's; elsewhere it stays 0.
 */
#include "engine/physics/TriggerOverlap.h"

#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldParts.h"

namespace eng::phys {

// Passes each touch still held to the world before the pair goes away. The cast is unchecked, so
// the pair must have been created with this module's Dispatcher; a null dispatcher or world skips
// the release.
TriggerPairState::~TriggerPairState() {
  auto* d = static_cast<Dispatcher*>(m_dispatcher);
  if (d && d->world)
    for (const TriggerTouch& t : touching) d->world->ReleaseTriggerTouch(t.key, t.idA, t.idB);
}

namespace {

bool AabbsOverlap(const btVector3& lo0, const btVector3& hi0, const btVector3& lo1, const btVector3& hi1) {
  return lo0.x() <= hi1.x() && lo1.x() <= hi0.x() && lo0.y() <= hi1.y() && lo1.y() <= hi0.y() && lo0.z() <= hi1.z() &&
         lo1.z() <= hi0.z();
}

btVector3 ClosestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
  btVector3 ab = b - a;
  btScalar len2 = ab.length2();
  // A segment of zero length would divide by zero, so it counts as the point a.
  btScalar t = len2 > 0 ? btClamped((p - a).dot(ab) / len2, btScalar(0), btScalar(1)) : btScalar(0);
  return a + ab * t;
}

// The point of triangle abc nearest to p (by its Voronoi regions).
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
  btVector3 ab = b - a, ac = c - a, ap = p - a;
  btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
  // Both projections are at or behind a, so the corner itself is nearest. The tests for b and c
  // below work the same way.
  if (d1 <= 0 && d2 <= 0) return a;
  btVector3 bp = p - b;
  btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
  if (d3 >= 0 && d4 <= d3) return b;
  btScalar vc = d1 * d4 - d3 * d2;
  // The point lies beyond edge ab but projects onto it; d1 - d3 is the squared edge length, which
  // makes the quotient the fraction along the edge.
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  btVector3 cp = p - c;
  btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
  if (d6 >= 0 && d5 <= d6) return c;
  btScalar vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  btScalar va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // Inside the face, va, vb and vc are the unnormalised weights of the corners. For a (0,0,0), b
  // (1,0,0), c (0,1,0) and p (0.25,0.25,1) they are 0.5, 0.25 and 0.25, which gives (0.25,0.25,0).
  btScalar denom = 1 / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

// Distance test of two convex shapes by GJK on their cores, their margins added back.
bool ConvexOverlap(const btConvexShape* a, const btTransform& ta, const btConvexShape* b, const btTransform& tb,
                   btScalar marginB) {
  btGjkEpaSolver2::sResults res;
  if (!btGjkEpaSolver2::Distance(a, ta, b, tb, ta.getOrigin() - tb.getOrigin(), res))
    return true;  // the cores overlap
  return res.distance <= a->getMargin() + marginB + kTouchDistance;
}

// The sphere against a sphere, box or capsule; *slack is how far its distance is from the
// touching distance (inside a box, at least the sphere's radius).
bool SphereOverlap(const btVector3& centre, btScalar r, const btCollisionShape* b, const btTransform& tb, float* slack) {
  // The touching distance: each case below adds the other shape's radius if it has one, and sets
  // d2 to the squared distance from the centre to its centre, box or axis.
  btScalar reach = r + kTouchDistance, d2 = 0;
  switch (b->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      reach += static_cast<const btSphereShape*>(b)->getRadius();
      d2 = (centre - tb.getOrigin()).length2();
      break;
    case BOX_SHAPE_PROXYTYPE: {
      // In the box's own frame, clamping each axis gives the nearest point of the box. With half
      // extents of 1, a centre at (3,0,0) clamps to (1,0,0), so d2 is 4; a centre inside clamps to
      // itself and d2 is 0.
      btVector3 local = tb.invXform(centre);
      btVector3 he = static_cast<const btBoxShape*>(b)->getHalfExtentsWithMargin();
      btVector3 q(btClamped(local.x(), -he.x(), he.x()), btClamped(local.y(), -he.y(), he.y()),
                  btClamped(local.z(), -he.z(), he.z()));
      d2 = (local - q).length2();
      break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      auto* cap = static_cast<const btCapsuleShape*>(b);
      btVector3 axis(0, 0, 0);
      // Bullet's half height leaves out the round caps, so the segment runs between the cap
      // centres and the radius covers the rest.
      axis[cap->getUpAxis()] = cap->getHalfHeight();
      reach += cap->getRadius();
      d2 = (centre - ClosestOnSegment(centre, tb(-axis), tb(axis))).length2();
      break;
    }
    default:
      if (slack) *slack = 0;
      return false;
  }
  // Taken both when touching and when apart: two spheres of radius 0.5 whose centres are 2 apart
  // have a reach of 1.01 and a slack of 0.99.
  if (slack) *slack = float(std::abs(reach - std::sqrt(d2)));
  return d2 <= reach * reach;
}

// Must list the same types as the cases in SphereOverlap; a type added here alone would fall to
// its default and count as not touching.
bool IsSphereLike(int type) {
  return type == SPHERE_SHAPE_PROXYTYPE || type == BOX_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

// Tests one convex shape against the triangles of a concave one near it, stopping at the first.
struct TriangleProbe : btTriangleCallback {
  const btConvexShape* convex = nullptr;
  btTransform convexInMesh;  // the convex shape's placement in the mesh's frame
  bool sphere = false;
  btScalar reach = 0;        // sphere radius plus the touch distance
  bool hit = false;

  void processTriangle(btVector3* tri, int, int) override {
    // The callback cannot end Bullet's walk, so the triangles after a hit are skipped here.
    if (hit) return;
    if (sphere) {
      const btVector3& c = convexInMesh.getOrigin();
      hit = (ClosestOnTriangle(c, tri[0], tri[1], tri[2]) - c).length2() <= reach * reach;
      return;
    }
    btTriangleShape t(tri[0], tri[1], tri[2]);
    // The mesh surface gets no thickness of its own; the 0 passed as marginB below matches this.
    t.setMargin(0);
    hit = ConvexOverlap(convex, convexInMesh, &t, btTransform::getIdentity(), 0);
  }
};

bool ConvexVsConcave(const btConvexShape* a, const btTransform& ta, const btConcaveShape* mesh, const btTransform& tm) {
  TriangleProbe probe;
  probe.convex = a;
  // Working in the mesh's frame lets the triangles be used as stored, and processAllTriangles
  // expects its query box in that frame.
  probe.convexInMesh = tm.inverseTimes(ta);
  probe.sphere = a->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
  probe.reach = probe.sphere ? static_cast<const btSphereShape*>(a)->getRadius() + kTouchDistance : 0;
  btVector3 lo, hi;
  a->getAabb(probe.convexInMesh, lo, hi);
  const btVector3 pad(kTouchDistance, kTouchDistance, kTouchDistance);
  // Without the padding, triangles within the touch distance but outside the tight box would not
  // be visited.
  lo -= pad;
  hi += pad;
  if (probe.sphere) {
    // A mesh whose whole box lies inside the sphere touches it (when it has a triangle).
    btVector3 mlo, mhi;
    mesh->getAabb(btTransform::getIdentity(), mlo, mhi);
    const btVector3& c = probe.convexInMesh.getOrigin();
    // The offset from the sphere's centre to the farthest corner of the mesh's box; if that corner
    // is within reach, so is the whole mesh.
    btVector3 far(std::max(std::abs(mlo.x() - c.x()), std::abs(mhi.x() - c.x())),
                  std::max(std::abs(mlo.y() - c.y()), std::abs(mhi.y() - c.y())),
                  std::max(std::abs(mlo.z() - c.z()), std::abs(mhi.z() - c.z())));
    if (far.length2() <= probe.reach * probe.reach) {
      struct Any : btTriangleCallback {
        bool found = false;
        void processTriangle(btVector3*, int, int) override { found = true; }
      } any;
      mesh->processAllTriangles(&any, mlo, mhi);
      return any.found;
    }
  }
  mesh->processAllTriangles(&probe, lo, hi);
  return probe.hit;
}

}  // namespace

bool ShapesOverlap(const btCollisionShape* a, const btTransform& ta, const btCollisionShape* b, const btTransform& tb,
                   float* slack) {
  // Zero means unknown and forces a new test after motion, so the branches that set nothing below
  // leave a valid answer.
  if (slack) *slack = 0;
  // Spheres against simple shapes: the exact test is cheaper than the boxes around them.
  const int typeA = a->getShapeType(), typeB = b->getShapeType();
  if (typeA == SPHERE_SHAPE_PROXYTYPE && IsSphereLike(typeB))
    return SphereOverlap(ta.getOrigin(), static_cast<const btSphereShape*>(a)->getRadius(), b, tb, slack);
  if (typeB == SPHERE_SHAPE_PROXYTYPE && IsSphereLike(typeA))
    return SphereOverlap(tb.getOrigin(), static_cast<const btSphereShape*>(b)->getRadius(), a, ta, slack);
  btVector3 lo0, hi0, lo1, hi1;
  a->getAabb(ta, lo0, hi0);
  b->getAabb(tb, lo1, hi1);
  const btVector3 pad(kTouchDistance, kTouchDistance, kTouchDistance);
  // Padding one box is enough, as the gap between the two is what counts.
  lo0 -= pad;
  hi0 += pad;
  if (!AabbsOverlap(lo0, hi0, lo1, hi1)) {
    // Boxes apart by a gap along some axis stay apart until the shapes moved that much.
    if (slack)
      for (int k = 0; k < 3; ++k) *slack = std::max(*slack, float(std::max(lo1[k] - hi0[k], lo0[k] - hi1[k])));
    return false;
  }
  if (a->isCompound() || b->isCompound()) {
    // Swapping puts the compound first. Two compounds get here too: the children of the first are
    // each tested against the second, which then swaps.
    if (!a->isCompound()) return ShapesOverlap(b, tb, a, ta, slack);
    // Touching while one child touches; apart until the nearest child could touch.
    auto* compound = static_cast<const btCompoundShape*>(a);
    float least = 1e30f;
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
      float s = 0;
      if (ShapesOverlap(compound->getChildShape(i), ta * compound->getChildTransform(i), b, tb, slack ? &s : nullptr)) {
        // This child alone keeps the answer true, so its slack is enough, whatever the other
        // children do.
        if (slack) *slack = s;
        return true;
      }
      least = std::min(least, s);
    }
    // An empty compound reports 0 instead of the huge starting value, which would make the answer
    // look lasting.
    if (slack) *slack = compound->getNumChildShapes() > 0 ? least : 0;
    return false;
  }
  const bool convexA = a->isConvex(), convexB = b->isConvex();
  if (convexA && convexB) {
    auto* cb = static_cast<const btConvexShape*>(b);
    return ConvexOverlap(static_cast<const btConvexShape*>(a), ta, cb, tb, cb->getMargin());
  }
  if (convexA && b->isConcave())
    return ConvexVsConcave(static_cast<const btConvexShape*>(a), ta, static_cast<const btConcaveShape*>(b), tb);
  if (convexB && a->isConcave())
    return ConvexVsConcave(static_cast<const btConvexShape*>(b), tb, static_cast<const btConcaveShape*>(a), ta);
  return false;
}

}  // namespace eng::phys
