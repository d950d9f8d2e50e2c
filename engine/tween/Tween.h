#pragma once
// A handle to a running tween: a value moved from its start to an end over a duration, through a
// setter, with an ease, an optional delay, loops, and callbacks. Tweens are made by TweenSystem
// (or the helpers in Tweens.h) and advanced once per frame; the handle is a weak reference, so
// it is safe to keep after the tween ended or its scene is gone (it then reads as inactive).
//
//   Tween t = TweenScale(mound.transform(), Vec3(1), 3.f).SetEase(Ease::OutBack);
//   t.OnComplete([this] { StartAttack(); });
//   co_await t.WaitForCompletion();
//
// The start value is read from the getter when the tween starts (after its delay). A tween that
// has a target object dies quietly, with no callbacks, once the target is destroyed.
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"

namespace eng {

enum class LoopType : uint8_t {
  Restart,  ///< each loop runs start → end again
  Yoyo,     ///< loops alternate start → end, end → start
};

namespace detail {
/// The state behind a Tween handle, owned by its TweenSystem.
struct TweenState {
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;  ///< -1 repeats forever
  LoopType loopType = LoopType::Restart;
  bool ignoreTimeScale = false;
  ObjectId target;
  std::function<void()> onStart;         ///< captures start values from the getter
  std::function<void(float)> apply;      ///< sets the value at an eased fraction
  std::function<void()> onUpdate, onComplete;
  double elapsed = 0;  ///< seconds since the tween started (delay excluded)
  float delayLeft = 0;
  bool delaySet = false;
  bool started = false;
  bool active = true;
  bool paused = false;

  /// Moves the tween on by dt seconds: waits out the delay, starts it, sets the value, calls
  /// OnUpdate, and completes it after its last loop.
  void Advance(float dt);
  /// Snaps to the end value (starting first if needed), deactivates and calls OnComplete.
  void Finish();
  /// True when the target was set and no longer exists.
  bool TargetGone() const { return !target.IsNone() && !ObjectRegistry::Resolve(target); }

 private:
  void Start();
  /// Sets the value for `elapsed` seconds of play; final forces the end of the last loop.
  void ApplyAt(double elapsed, bool final);
};
}  // namespace detail

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<detail::TweenState> s) : s_(std::move(s)) {}

  // --- settings (call right after making the tween, before the next frame) ---
  /// The curve of every pass (OutQuad unless set).
  Tween& SetEase(Ease ease);
  /// Seconds before the tween starts (counted once, not per loop).
  Tween& SetDelay(float seconds);
  /// Number of passes (-1 forever; 0 counts as 1) and how they chain.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// True: advances in unscaled time, so it runs on while the game is paused (time scale 0).
  Tween& SetIgnoreTimeScale(bool ignore = true);
  /// Ties the tween to an object (or component): once it is destroyed the tween dies quietly.
  Tween& SetTarget(const Object* target);
  /// Called after every frame's value change.
  Tween& OnUpdate(std::function<void()> fn);
  /// Called once when the last loop ends, or on Kill(true); never when killed without complete
  /// or when its target dies.
  Tween& OnComplete(std::function<void()> fn);

  // --- control ---
  /// Stops the tween. complete = true first snaps the value to where the tween would end and
  /// calls OnComplete; false leaves the value where it is, with no callback. Idempotent.
  void Kill(bool complete = false);
  /// Same as Kill(true).
  void Complete() { Kill(true); }
  void Pause();
  void Play();

  /// True until the tween completes or is killed (a paused tween is active).
  bool IsActive() const;
  /// Active and not paused (also while waiting out its delay).
  bool IsPlaying() const;
  /// Seconds of one pass.
  float Duration() const;
  /// Seconds played since it started (delay excluded).
  float Elapsed() const;

  /// A wait for a routine that ends when the tween is no longer active: co_await it.
  WaitUntil WaitForCompletion() const;

 private:
  std::weak_ptr<detail::TweenState> s_;
};

}  // namespace eng
