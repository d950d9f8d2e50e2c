#pragma once
// The map generators' own random numbers (SplitMix64). Kept apart from eng::Random, which the
// game reseeds, so that a map expands to the same primitives on every load and every machine.
#include <cstdint>

class LayoutRandom {
 public:
  explicit LayoutRandom(uint64_t seed) : state_(seed) {}

  /// The next 64 random bits.
  uint64_t NextU64() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  /// A float in [0, 1).
  float Value() { return float(NextU64() >> 40) / float(1u << 24); }
  /// A float in [min, max).
  float Range(float min, float max) { return min + (max - min) * Value(); }
  /// An int in [0, n); 0 when n <= 0.
  int Below(int n) { return n <= 0 ? 0 : int(NextU64() % uint64_t(n)); }

 private:
  uint64_t state_;
};
