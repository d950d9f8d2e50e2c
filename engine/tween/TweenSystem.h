#pragma once
// A scene's tweens: made here (or by the helpers of Tweens.h) and advanced once per frame in the
// systems' update, after the behaviours' Update. Reach it with scene.System<TweenSystem>().
//
// Tweens made during a frame's update of tweens (in a callback) first move on the next frame.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"

namespace eng {

/// Unclamped interpolation of the tweenable types (overshooting eases go past the end).
inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 TweenLerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
inline Color TweenLerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

class TweenSystem : public SceneSystem {
 public:
  explicit TweenSystem(Scene& scene) : scene_(scene) {}

  /// Tweens a value read by `getter` (when the tween starts) to `end` over `duration` seconds,
  /// writing it through `setter` each frame. T is float, Vec3 or Color. A duration of 0 (or less)
  /// jumps to the end on the next frame.
  template <class T>
  Tween To(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration) {
    auto s = std::make_shared<detail::TweenState>();
    auto from = std::make_shared<T>();
    s->onStart = [getter = std::move(getter), from] {
      if (getter) *from = getter();
    };
    s->apply = [setter = std::move(setter), from, end](float e) {
      if (setter) setter(TweenLerp(*from, end, e));
    };
    return Add(std::move(s), duration);
  }
  /// Tweens through a caller's own function of the eased fraction (0 at start, 1 at the end):
  /// for values that are not a plain lerp (rotations).
  Tween Custom(std::function<void()> onStart, std::function<void(float)> apply, float duration);
  /// A tween that only waits: its OnComplete runs after `seconds` (Linear ease).
  Tween Delay(float seconds);

  /// Kills every tween tied to `target` (see Tween::Kill); returns how many.
  int KillTweensOf(const Object* target, bool complete = false);
  /// Kills every tween of the scene.
  void KillAll(bool complete = false);
  /// Tweens still active.
  size_t ActiveCount() const;

  /// Moves every tween on: by dt, or by unscaledDt for those that ignore the time scale.
  void Step(float dt, float unscaledDt);
  /// Step(Time::DeltaTime(), Time::UnscaledDeltaTime()) once per frame.
  void OnUpdate() override;

 private:
  Tween Add(std::shared_ptr<detail::TweenState> s, float duration);

  Scene& scene_;
  std::vector<std::shared_ptr<detail::TweenState>> tweens_;
};

}  // namespace eng
