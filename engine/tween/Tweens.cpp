/*
 * Builds tweens for transforms and component values in the TweenSystem of the owner's scene, so
 * the owner must be in a scene. Positions, scales, floats and colours go through To, rotations
 * through RotateTo and Custom. Each helper sets a target, which ends the tween once that object is
 * gone. Start values are read when the tween starts, so a delayed one begins from wherever the
 * object is by then.
 */
#include "engine/tween/Tweens.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"

namespace eng {

namespace {
TweenSystem& SystemOf(const Transform& t) { return t.gameObject()->GetScene()->System<TweenSystem>(); }
TweenSystem& SystemOf(const Component& c) { return c.GetScene()->System<TweenSystem>(); }

/// A rotation tween from the rotation at start to `end()` (computed at start), by slerp so an
/// overshooting ease turns past the end and back.
Tween RotateTo(Transform& t, bool local, std::function<Quat(const Quat&)> end, float duration) {
  // Shared by both functions below: the first fills them at the start, the second reads them on
  // each update.
  auto from = std::make_shared<Quat>(1, 0, 0, 0), to = std::make_shared<Quat>(1, 0, 0, 0);
  Transform* tp = &t;  // safe: the tween dies with the object
  return SystemOf(t)
      .Custom(
          [tp, local, from, to, end = std::move(end)] {
            *from = local ? tp->LocalRotation() : tp->Rotation();
            *to = end(*from);
            if (glm::dot(*from, *to) < 0) *to = -*to;  // same rotation, the short way round
          },
          [tp, local, from, to](float e) {
            // An e above 1 extrapolates: 1.1 on a 90 degree turn gives 99. Normalised because
            // slerp falls back to a plain lerp for nearly equal rotations.
            Quat q = glm::normalize(glm::slerp(*from, *to, e));
            if (local)
              tp->SetLocalRotation(q);
            else
              tp->SetRotation(q);
          },
          duration)
      .SetTarget(t.gameObject());
}
}  // namespace

Tween TweenMove(Transform& t, const Vec3& to, float duration) {
  Transform* tp = &t;
  return SystemOf(t)
      .To<Vec3>([tp] { return tp->Position(); }, [tp](const Vec3& v) { tp->SetPosition(v); }, to, duration)
      .SetTarget(t.gameObject());
}

Tween TweenLocalMove(Transform& t, const Vec3& to, float duration) {
  Transform* tp = &t;
  return SystemOf(t)
      .To<Vec3>([tp] { return tp->LocalPosition(); }, [tp](const Vec3& v) { tp->SetLocalPosition(v); }, to, duration)
      .SetTarget(t.gameObject());
}

Tween TweenScale(Transform& t, const Vec3& to, float duration) {
  Transform* tp = &t;
  return SystemOf(t)
      .To<Vec3>([tp] { return tp->LocalScale(); }, [tp](const Vec3& v) { tp->SetLocalScale(v); }, to, duration)
      .SetTarget(t.gameObject());
}

// The end rotation is fixed at the call and reached the short way: from no rotation, a 270 degree
// yaw turns 90 degrees the other way.
Tween TweenRotate(Transform& t, const Vec3& eulerDeg, float duration) {
  return RotateTo(t, false, [q = QuatFromEuler(eulerDeg)](const Quat&) { return q; }, duration);
}

Tween TweenLocalRotate(Transform& t, const Vec3& eulerDeg, float duration) {
  return RotateTo(t, true, [q = QuatFromEuler(eulerDeg)](const Quat&) { return q; }, duration);
}

Tween TweenLookAtY(Transform& t, const Vec3& point, float duration) {
  Transform* tp = &t;
  return RotateTo(
      t, false,
      [tp, point](const Quat& from) {
        Vec3 flat = point - tp->Position();
        flat.y = 0;
        // A point straight above or below gives no heading, so the end equals the start and
        // nothing turns.
        if (glm::length(flat) < 1e-5f) return from;
        Vec3 e = EulerFromQuat(from);
        // A point towards +X gives atan2(1, 0), which is 90 degrees. Only the yaw is replaced; the
        // other two angles stay as they were at the start.
        e.y = glm::degrees(std::atan2(flat.x, flat.z));  // yaw turning +Z towards the point
        return QuatFromEuler(e);
      },
      duration);
}

Tween TweenFloat(Component& owner, std::function<float()> get, std::function<void(float)> set, float to,
                 float duration) {
  // The wrapper fits a by-value setter to the const float& that To expects. An empty get makes the
  // tween start from 0.
  return SystemOf(owner)
      .To<float>(std::move(get), [set = std::move(set)](const float& v) { set(v); }, to, duration)
      .SetTarget(&owner);
}

Tween TweenColor(Component& owner, std::function<Color()> get, std::function<void(const Color&)> set,
                 const Color& to, float duration) {
  return SystemOf(owner).To<Color>(std::move(get), std::move(set), to, duration).SetTarget(&owner);
}

Tween TweenDelayedCall(Component& owner, float seconds, std::function<void()> fn) {
  // fn does not run if the owner is destroyed first. With seconds of 0 or less it runs on the next
  // step.
  return SystemOf(owner).Delay(seconds).SetTarget(&owner).OnComplete(std::move(fn));
}

// Finds tweens by the game object's id, which the transform helpers above set as their target.
int KillTweens(Transform& t, bool complete) { return SystemOf(t).KillTweensOf(t.gameObject(), complete); }

}  // namespace eng
