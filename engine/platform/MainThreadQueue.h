#pragma once
// Answers of platform services (remote configuration, stores, notifications) reach the game on
// the main thread: a service posts a call from any thread, with an optional delay in unscaled
// seconds, and the game loop drains the due calls at the start of every frame. Headless runs
// advance unscaled time by the fixed frame time, so delayed answers are deterministic.
#include <functional>

namespace eng {

class MainThreadQueue {
 public:
  /// Queues fn to run at the first frame start at least `delaySeconds` of unscaled time from
  /// now. Safe from any thread.
  static void Post(std::function<void()> fn, double delaySeconds = 0);
  /// Queues fn for the first frame start at or after unscaled time `due` (for workers, which
  /// take the due time from the main thread when their job starts). Safe from any thread.
  static void PostAt(std::function<void()> fn, double due);
  /// Runs every call that is due at unscaled time `now`, in the order posted (calls posted by
  /// those calls wait for the next frame). Main thread only.
  static void Drain(double now);
  /// Drops every pending call (a new boot).
  static void Clear();
  static size_t Pending();
};

}  // namespace eng
