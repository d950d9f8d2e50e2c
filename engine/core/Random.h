#pragma once
// The one seedable random source of the game. Same seed, same calls: same numbers, on every
// machine (the distributions are our own, not the standard library's).
#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace eng {

class Random {
 public:
  static void Seed(uint64_t seed);
  static uint64_t CurrentSeed();
  /// A float in [0, 1].
  static float Value();
  /// A float in [min, max].
  static float Range(float min, float max);
  /// An int in [min, maxExclusive); min when the range is empty.
  static int Range(int min, int maxExclusive);
  static Vec3 InsideUnitSphere();
  static Vec3 OnUnitSphere();
  static Vec2 InsideUnitCircle();
  static uint32_t NextU32();

 private:
  static std::mt19937& Gen();
};

}  // namespace eng
