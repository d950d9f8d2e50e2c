/*
 * Runs a table of doubles through Damage::FromFloat, expecting the nearest whole number, the int
 * limits for values beyond them, and 0 for NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "characters/Damage.h"

// The ties 0.5 and 2.5 drop to 0 and 2, while 1.5 rises to 2.
TEST(Damage, RoundsHalvesToEvenAndSaturates) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  const struct {
    double in;
    int out;
  } cases[] = {
      {0.0, 0},     {0.4, 0},     {0.5, 0},      {1.5, 2},   {2.5, 2},  {3.5, 4},      {-0.5, 0},
      {-1.5, -2},   {-2.5, -2},   {2.4999, 2},   {2.5001, 3}, {7.0, 7}, {1e12, kMax},  {-1e12, kMin},
      {double(kMax) + 0.4, kMax}, {std::nan(""), 0}, {INFINITY, kMax}, {-INFINITY, kMin},
  };
  for (const auto& c : cases) EXPECT_EQ(Damage::FromFloat(c.in), c.out) << "input " << c.in;
}
