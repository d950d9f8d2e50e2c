/*
 * Stores placement relative to the parent and derives world values from the parent chain. Setters
 * change the local values and mark the whole subtree dirty; the world matrix is rebuilt at the
 * next read. World setters convert into the parent's space first, and re-parenting also keeps the
 * child lists and the scene's root list in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace eng {

namespace {
uint64_t g_stampCounter = 0;
}

void Transform::MarkDirty() {
  // The counter is shared by all transforms, so each mark gives a new, higher stamp. Descendants
  // are stamped too, which is how a system sees that an ancestor moved.
  stamp_ = ++g_stampCounter;
  if (dirty_) {
    // Children are dirty already unless someone read them since; walk anyway, cheaply.
  }
  dirty_ = true;
  for (Transform* c : children_) c->MarkDirty();
}

uint64_t Transform::ChangeStamp() const { return stamp_; }

const Mat4& Transform::LocalToWorld() const {
  if (dirty_) {
    // Applied to a point from right to left: scale, then rotation, then translation. The parent's
    // matrix is refreshed by the recursive call below if it is dirty too.
    Mat4 local = glm::translate(Mat4(1), localPos_) * glm::mat4_cast(localRot_) * glm::scale(Mat4(1), localScale_);
    world_ = parent_ ? parent_->LocalToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

void Transform::SetLocalPosition(const Vec3& p) {
  localPos_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quat& q) {
  localRot_ = glm::normalize(q);
  MarkDirty();
}
void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  MarkDirty();
}

Vec3 Transform::Position() const { return Vec3(LocalToWorld()[3]); }

Quat Transform::Rotation() const {
  Quat q = localRot_;
  // Ancestors multiply on the left, and the product comes from the quaternions rather than the
  // matrix, so scale has no part in it.
  for (const Transform* p = parent_; p; p = p->parent_) q = p->localRot_ * q;
  return glm::normalize(q);
}

Vec3 Transform::LossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}

void Transform::SetPosition(const Vec3& p) {
  if (parent_)
    SetLocalPosition(parent_->InverseTransformPoint(p));
  else
    SetLocalPosition(p);
}

void Transform::SetRotation(const Quat& q) {
  if (parent_)
    SetLocalRotation(glm::inverse(parent_->Rotation()) * q);
  else
    SetLocalRotation(q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
  Vec3 d = target - Position();
  // A target at almost the same position gives no direction, so the rotation stays as it is.
  if (glm::length(d) < 1e-6f) return;
  SetRotation(LookRotation(d, up));
}

bool Transform::IsChildOf(const Transform* other) const {
  // Starts at this transform itself, so an object counts as its own child; SetParent relies on
  // that to refuse itself as parent.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::Find(const std::string& name) const {
  for (Transform* c : children_) {
    if (c->owner_->Name() == name) return c;
    if (Transform* f = c->Find(name)) return f;
  }
  return nullptr;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return true;
  if (parent && parent->IsChildOf(this)) return false;
  // World values must be read before parent_ changes, because they are computed through the old
  // chain.
  Vec3 wp = Position();
  Quat wr = Rotation();
  Vec3 ws = LossyScale();
  Scene* scene = owner_->GetScene();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  } else if (scene) {
    scene->RemoveRoot(this);
  }
  parent_ = parent;
  if (parent_)
    parent_->children_.push_back(this);
  else if (scene)
    scene->AddRoot(this);
  if (worldPositionStays) {
    if (parent_) {
      localPos_ = parent_->InverseTransformPoint(wp);
      localRot_ = glm::normalize(glm::inverse(parent_->Rotation()) * wr);
      Vec3 ps = parent_->LossyScale();
      // Undoes the parent's scale per axis: world scale 6 under a parent scale of 2 gives local 3.
      // A zero parent scale can't be divided out, so the world value is kept as local.
      localScale_ = Vec3(ps.x ? ws.x / ps.x : ws.x, ps.y ? ws.y / ps.y : ws.y, ps.z ? ws.z / ps.z : ws.z);
    } else {
      localPos_ = wp;
      localRot_ = wr;
      localScale_ = ws;
    }
  }
  // Needed even when the local values are untouched, since the new parent alone changes the world
  // matrix.
  MarkDirty();
  owner_->OnParentChanged();
  return true;
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* list = nullptr;
  if (parent_)
    list = &parent_->children_;
  else if (Scene* s = owner_->GetScene())
    list = &s->Roots();
  if (!list) return 0;
  auto it = std::find(list->begin(), list->end(), this);
  return it == list->end() ? 0 : int(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
  std::vector<Transform*>* list = nullptr;
  if (parent_)
    list = &parent_->children_;
  else if (Scene* s = owner_->GetScene())
    list = &s->RootsMutable();
  if (!list) return;
  // Removal comes before the clamp, so the index counts positions among the other siblings: with
  // three siblings the list shrinks to two, and any index of 2 or more puts this one last.
  list->erase(std::remove(list->begin(), list->end(), this), list->end());
  index = std::clamp(index, 0, int(list->size()));
  list->insert(list->begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

}  // namespace eng
