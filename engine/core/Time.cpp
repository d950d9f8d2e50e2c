/*
 * Advances the scaled, unscaled and fixed clocks.
 */
#include "engine/core/Time.h"

namespace eng {

void Time::BeginFrame(float unscaledDt) {
  if (unscaledDt < 0) unscaledDt = 0;
  if (unscaledDt > s_.maxDelta) unscaledDt = s_.maxDelta;
  s_.unscaledDelta = unscaledDt;
  // Scaling follows the clamp: at timeScale 0.5, a 0.5 s frame with maxDelta 0.1 gives delta 0.05.
  s_.delta = unscaledDt * s_.timeScale;
  s_.time += s_.delta;
  s_.unscaledTime += unscaledDt;
  ++s_.frame;
}

void Time::BeginFixedStep() {
  s_.inFixed = true;
  s_.fixedTime += s_.fixedDelta;
}

void Time::EndFixedStep() { s_.inFixed = false; }

void Time::Reset() { s_ = State{}; }

}  // namespace eng
