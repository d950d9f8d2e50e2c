#include <gtest/gtest.h>

#include "engine/core/FrameRate.h"

namespace {
using eng::FrameRateMeter;
using Ms = std::chrono::milliseconds;

TEST(FrameRateMeter, RateOverTheLastSecondOnly) {
  FrameRateMeter m;
  auto t = FrameRateMeter::Clock::time_point{};
  EXPECT_EQ(m.Fps(), 0);
  m.FrameDone(t);
  EXPECT_EQ(m.Fps(), 0);  // one stamp spans no time
  // Two seconds at 10 fps, then one second at 50 fps: only the last second counts.
  for (int i = 1; i <= 20; ++i) m.FrameDone(t + Ms(100 * i));
  EXPECT_NEAR(m.Fps(), 10.0, 0.01);
  auto base = t + Ms(2000);
  for (int i = 1; i <= 50; ++i) m.FrameDone(base + Ms(20 * i));
  EXPECT_NEAR(m.Fps(), 50.0, 0.01);
  // A stall: the one-second window still holds the frame before it, so the rate drops.
  m.FrameDone(base + Ms(1000 + 500));
  EXPECT_LT(m.Fps(), 50.0);
  m.Reset();
  EXPECT_EQ(m.Fps(), 0);
}
}  // namespace
