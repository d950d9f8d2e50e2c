/*
 * Ties a collider component to the physics world and reads its geometry back out. Enabling
 * registers it with the scene's PhysicsWorld, which sets the body and shape used here; disabling,
 * OnDestroy and the destructor each take it out if world_ is still set. Setters store a value and
 * pass the change on through ShapeChanged. Bounds and triangles are computed from the live Bullet
 * transform, so they need a collider that is in the world.
 */
#include "engine/physics/Collider.h"

#include <BulletCollision/CollisionShapes/btShapeHull.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

Collider::Collider() = default;

Collider::~Collider() {
  // Set before the world is called: the derived part is already gone, so BuildShape and other
  // overrides can no longer be reached.
  inDestructor_ = true;
  if (world_) world_->RemoveCollider(this);
}

void Collider::SetTrigger(bool on) {
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  ShapeChanged();
}

// Unlike SetTrigger, this has no early return, so setting the same value again still notifies the
// world.
void Collider::SetFriction(float f) {
  friction_ = f < 0 ? 0 : f;
  ShapeChanged();
}

void Collider::SetBounciness(float b) {
  bounciness_ = b < 0 ? 0 : (b > 1 ? 1 : b);
  ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const { return body_ ? body_->rb : nullptr; }

bool Collider::GetBounds(Vec3& min, Vec3& max) const {
  if (!body_ || !shape_) return false;
  btVector3 lo, hi;
  const btCollisionObject* obj = body_->object.get();
  btTransform t = obj->getWorldTransform();
  // In a compound the object's transform is that of the whole body, so this collider's child,
  // found by its shape pointer, adds its own placement.
  if (body_->compound) {
    for (int i = 0; i < body_->compound->getNumChildShapes(); ++i)
      if (body_->compound->getChildShape(i) == shape_.get()) t = t * body_->compound->getChildTransform(i);
  }
  shape_->getAabb(t, lo, hi);
  min = phys::ToVec(lo);
  max = phys::ToVec(hi);
  return true;
}

namespace {
// Collects the triangles of a concave shape in its local frame.
struct TriangleSink : btTriangleCallback {
  std::vector<Vec3>* verts;
  std::vector<int>* idx;
  btTransform t;
  void processTriangle(btVector3* tri, int, int) override {
    // Indices start at the current vertex count, because the lists may already hold other shapes.
    // Each triangle adds three vertices of its own; none are shared.
    int base = int(verts->size());
    for (int i = 0; i < 3; ++i) verts->push_back(phys::ToVec(t * tri[i]));
    idx->insert(idx->end(), {base, base + 1, base + 2});
  }
};

// Appends one shape placed by t: meshes and boxes exactly, compounds child by child, other
// convex shapes as their hull.
void AppendShapeTriangles(const btCollisionShape* shape, const btTransform& t, std::vector<Vec3>& vertices,
                          std::vector<int>& indices) {
  if (shape->isCompound()) {
    auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
      AppendShapeTriangles(compound->getChildShape(i), t * compound->getChildTransform(i), vertices, indices);
    return;
  }
  if (shape->isConcave()) {
    TriangleSink sink;
    sink.verts = &vertices;
    sink.idx = &indices;
    sink.t = t;
    // A box this large takes in the whole mesh, so no triangle is filtered out.
    btVector3 big(1e30f, 1e30f, 1e30f);
    static_cast<const btConcaveShape*>(shape)->processAllTriangles(&sink, -big, big);
    return;
  }
  if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    const btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
    int base = int(vertices.size());
    // The bits of i pick the signs of the corner: i = 5 is +x, -y, +z.
    for (int i = 0; i < 8; ++i)
      vertices.push_back(phys::ToVec(t * btVector3(i & 1 ? h.x() : -h.x(), i & 2 ? h.y() : -h.y(), i & 4 ? h.z() : -h.z())));
    // Two triangles per face, with corners ordered so that the cross product of their edges points
    // outward. Changing the corner numbering above breaks this table.
    static const int kFaces[36] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                   2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    for (int f : kFaces) indices.push_back(base + f);
    return;
  }
  if (!shape->isConvex()) return;
  // Round shapes come out as a coarse hull, so their triangles only approximate the real surface.
  btShapeHull hull(static_cast<const btConvexShape*>(shape));
  hull.buildHull(0);
  int base = int(vertices.size());
  for (int i = 0; i < hull.numVertices(); ++i) vertices.push_back(phys::ToVec(t * hull.getVertexPointer()[i]));
  for (int i = 0; i < hull.numIndices(); ++i) indices.push_back(base + int(hull.getIndexPointer()[i]));
}
}  // namespace

void Collider::AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
  if (!body_ || !shape_) return;
  btTransform t = body_->object->getWorldTransform();
  if (body_->compound)
    for (int i = 0; i < body_->compound->getNumChildShapes(); ++i)
      if (body_->compound->getChildShape(i) == shape_.get()) t = t * body_->compound->getChildTransform(i);
  AppendShapeTriangles(shape_.get(), t, vertices, indices);
}

void Collider::OnEnable() {
  if (Scene* s = GetScene()) s->System<PhysicsWorld>().AddCollider(this);
}

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(this);
}

void Collider::OnDestroy() {
  if (world_) world_->RemoveCollider(this);
}

// Outside the world there is nothing to rebuild, so a setter then only stores its value.
void Collider::ShapeChanged() {
  if (world_ && body_) world_->ColliderChanged(this);
}

}  // namespace eng
