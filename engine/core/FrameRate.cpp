#include "engine/core/FrameRate.h"

namespace eng {

void FrameRateMeter::FrameDone(Clock::time_point now) {
  stamps_.push_back(now);
  // Keep one stamp at or before the window's start so the span covers the whole window.
  auto start = now - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(window_));
  while (stamps_.size() > 2 && stamps_[1] <= start) stamps_.pop_front();
}

double FrameRateMeter::Fps() const {
  if (stamps_.size() < 2) return 0;
  double span = std::chrono::duration<double>(stamps_.back() - stamps_.front()).count();
  return span > 0 ? double(stamps_.size() - 1) / span : 0;
}

}  // namespace eng
