#pragma once
// Frames per second over the last second of wall-clock time: each finished frame is stamped,
// stamps older than the window fall off, and the rate is the frames between the oldest and
// newest stamp over the time they span. Used for the window's frame rate and, headless, for
// how many frames are simulated per second of wall time.
#include <chrono>
#include <deque>

namespace eng {

class FrameRateMeter {
 public:
  using Clock = std::chrono::steady_clock;
  explicit FrameRateMeter(double windowSeconds = 1.0) : window_(windowSeconds) {}

  /// Marks the end of a frame at `now`.
  void FrameDone(Clock::time_point now = Clock::now());
  /// Frames per second over the window; 0 until two frames have been stamped.
  double Fps() const;
  void Reset() { stamps_.clear(); }

 private:
  double window_;
  std::deque<Clock::time_point> stamps_;
};

}  // namespace eng
