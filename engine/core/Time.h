#pragma once
// Game time, advanced by the scene each frame. Inside FixedUpdate and the physics step,
// DeltaTime() is the fixed step.
#include <cstdint>

namespace eng {

namespace detail {
struct TimeState {
  float delta = 0, unscaledDelta = 0, timeScale = 1, fixedDelta = 0.02f, maxDelta = 0.1f;
  double time = 0, unscaledTime = 0, fixedTime = 0;
  int64_t frame = 0;
  bool inFixed = false;
};
}  // namespace detail

class Time {
 public:
  static float DeltaTime() { return s_.inFixed ? s_.fixedDelta : s_.delta; }
  static float UnscaledDeltaTime() { return s_.unscaledDelta; }
  static double TimeD() { return s_.inFixed ? s_.fixedTime : s_.time; }
  static float GameTime() { return float(TimeD()); }
  static double UnscaledTime() { return s_.unscaledTime; }
  /// Seconds since start, unscaled; in headless runs it advances by the fixed frame time.
  static double RealtimeSinceStartup() { return s_.unscaledTime; }
  static float TimeScale() { return s_.timeScale; }
  /// 0 pauses game time (no fixed steps; scaled waits hold); real-time waits go on.
  static void SetTimeScale(float s) { s_.timeScale = s < 0 ? 0 : s; }
  static float FixedDeltaTime() { return s_.fixedDelta; }
  static void SetFixedDeltaTime(float dt) { s_.fixedDelta = dt > 0 ? dt : 0.02f; }
  static int64_t FrameCount() { return s_.frame; }
  static bool InFixedStep() { return s_.inFixed; }
  /// Frames a frame may run at most (so a long stall does not spiral).
  static float MaximumDeltaTime() { return s_.maxDelta; }

  /// Engine use: starts frame `frame` lasting `unscaledDt` seconds.
  static void BeginFrame(float unscaledDt);
  static void BeginFixedStep();
  static void EndFixedStep();
  /// Engine use: back to the values at start-up.
  static void Reset();

 private:
  using State = detail::TimeState;
  friend class Scene;
  static inline State s_{};
};

}  // namespace eng
