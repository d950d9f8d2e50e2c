// The game's rounding rule and readable labels.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "core/util/Utilities.h"

namespace {

// Checks the rounding to whole numbers and the spacing of labels with tables of input and expected
// output, where each failure names its input.
TEST(RoundToIntTest, HalvesGoToEvenAndBadValuesAreSafe) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  // Exact halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Values beyond the int
  // range stop at its limits, and NaN gives 0.
  struct Case {
    double in;
    int out;
  } cases[] = {
      {0.5, 0},        {1.5, 2},          {2.5, 2},          {3.5, 4},        {-0.5, 0},
      {-1.5, -2},      {-2.5, -2},        {2.4999, 2},       {2.5001, 3},     {-2.6, -3},
      {7.0, 7},        {-0.0, 0},         {NAN, 0},          {inf, INT_MAX},  {-inf, INT_MIN},
      {1e300, INT_MAX}, {-1e300, INT_MIN}, {2147483647.4, INT_MAX}, {2147483648.0, INT_MAX},
      {-2147483648.0, INT_MIN}, {-2147483649.0, INT_MIN}, {2147483646.5, 2147483646},
      {double(1.f / 0.f), INT_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundToInt(c.in), c.out) << "RoundToInt(" << c.in << ")";
}

// The rule looks at single capitals, not words: "AK47" is split into "A K47", and a capital after
// a space gets a second space.
TEST(BeautifyTextTest, SpaceBeforeEveryInnerCapital) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"GeneratedMaze", "Generated Maze"},
      {"flatgrass", "flatgrass"},
      {"", ""},
      {"A", "A"},
      {"BigCity", "Big City"},
      {"SpawnGunAK47", "Spawn Gun A K47"},
      {"already Spaced", "already  Spaced"},
      {"x", "x"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utilities::BeautifyText(c.in), c.out) << c.in;
}

}  // namespace
