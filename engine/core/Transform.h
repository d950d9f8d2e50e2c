#pragma once
// Placement of a scene object: parent, ordered children, local and world position, rotation and
// scale. World values are computed on demand from the parent chain and cached until something
// above changes.
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  GameObject* gameObject() const { return owner_; }

  Transform* Parent() const { return parent_; }
  /// Re-parents; with worldPositionStays the world placement is kept. A parent inside this
  /// object's own subtree is refused (it would make a cycle).
  bool SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& Children() const { return children_; }
  size_t ChildCount() const { return children_.size(); }
  Transform* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  /// Index among the parent's children (or among the scene's roots).
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  Transform* Root();
  bool IsChildOf(const Transform* other) const;
  /// Depth-first search of the subtree (excluding this) for a child with that name.
  Transform* Find(const std::string& name) const;

  const Vec3& LocalPosition() const { return localPos_; }
  const Quat& LocalRotation() const { return localRot_; }
  const Vec3& LocalScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);
  void SetLocalEulerAngles(const Vec3& deg) { SetLocalRotation(QuatFromEuler(deg)); }
  Vec3 LocalEulerAngles() const { return EulerFromQuat(localRot_); }

  Vec3 Position() const;
  Quat Rotation() const;
  /// Product of the scales up the chain (ignores rotation shear, as a lossy scale).
  Vec3 LossyScale() const;
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  void SetPositionAndRotation(const Vec3& p, const Quat& q);
  Vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
  void SetEulerAngles(const Vec3& deg) { SetRotation(QuatFromEuler(deg)); }

  Vec3 Forward() const { return Rotation() * kForward; }
  Vec3 Right() const { return Rotation() * kRight; }
  Vec3 Up() const { return Rotation() * kUp; }

  const Mat4& LocalToWorld() const;
  Mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
  Vec3 TransformPoint(const Vec3& p) const { return Vec3(LocalToWorld() * Vec4(p, 1)); }
  Vec3 InverseTransformPoint(const Vec3& p) const { return Vec3(WorldToLocal() * Vec4(p, 1)); }
  Vec3 TransformDirection(const Vec3& d) const { return Rotation() * d; }
  Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(Rotation()) * d; }

  void Translate(const Vec3& worldDelta) { SetPosition(Position() + worldDelta); }
  void Rotate(const Vec3& eulerDeg) { SetLocalRotation(localRot_ * QuatFromEuler(eulerDeg)); }
  void LookAt(const Vec3& target, const Vec3& up = kUp);

  /// Counts every change of this transform or one above it; systems use it to skip syncing.
  uint64_t ChangeStamp() const;

 private:
  friend class GameObject;
  friend class Scene;
  void MarkDirty();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPos_{0};
  Quat localRot_{1, 0, 0, 0};
  Vec3 localScale_{1};
  mutable Mat4 world_{1};
  mutable bool dirty_ = true;
  uint64_t stamp_ = 0;
};

}  // namespace eng
