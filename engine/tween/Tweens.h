#pragma once
// Ready-made tweens for the common cases. Each is made in the TweenSystem of the object's scene
// and tied to the object (or component) it changes, so destroying that ends it quietly.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace eng {

/// World position to `to`.
Tween TweenMove(Transform& t, const Vec3& to, float duration);
/// Local position to `to`.
Tween TweenLocalMove(Transform& t, const Vec3& to, float duration);
/// Local scale to `to`.
Tween TweenScale(Transform& t, const Vec3& to, float duration);
inline Tween TweenScale(Transform& t, float to, float duration) { return TweenScale(t, Vec3(to), duration); }
/// World rotation to the Euler angles `eulerDeg`, the shortest way round.
Tween TweenRotate(Transform& t, const Vec3& eulerDeg, float duration);
/// Local rotation to the Euler angles `eulerDeg`, the shortest way round.
Tween TweenLocalRotate(Transform& t, const Vec3& eulerDeg, float duration);
/// Turns about the vertical axis only until facing `point` horizontally (its height difference
/// ignored; pitch and roll kept). The heading is fixed when the tween starts. A point straight
/// above or below leaves the heading as it is.
Tween TweenLookAtY(Transform& t, const Vec3& point, float duration);
/// A float (a fill amount, an alpha…) of `owner` read by get and written by set, to `to`.
Tween TweenFloat(Component& owner, std::function<float()> get, std::function<void(float)> set, float to,
                 float duration);
/// Same as TweenFloat: the name the interface code looks for.
inline Tween TweenFill(Component& owner, std::function<float()> get, std::function<void(float)> set, float to,
                       float duration) {
  return TweenFloat(owner, std::move(get), std::move(set), to, duration);
}
/// A colour of `owner` read by get and written by set, to `to`.
Tween TweenColor(Component& owner, std::function<Color()> get, std::function<void(const Color&)> set,
                 const Color& to, float duration);
/// Calls fn after `seconds` of game time (unless killed), tied to `owner`.
Tween TweenDelayedCall(Component& owner, float seconds, std::function<void()> fn);
/// Kills every tween tied to the object of `t` (see Tween::Kill).
int KillTweens(Transform& t, bool complete = false);

}  // namespace eng
