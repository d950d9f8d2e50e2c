/*
 * Draws every number from one shared Mersenne Twister and shapes its 32-bit output into floats,
 * ints and points, so each call moves the same sequence on.
 */
#include "engine/core/Random.h"

namespace eng {
namespace {
uint64_t g_seed = 12345;
}

std::mt19937& Random::Gen() {
  static std::mt19937 gen{uint32_t(g_seed)};
  return gen;
}

void Random::Seed(uint64_t seed) {
  g_seed = seed;
  Gen().seed(uint32_t(seed ^ (seed >> 32)));
}

uint64_t Random::CurrentSeed() { return g_seed; }
uint32_t Random::NextU32() { return Gen()(); }

float Random::Value() { return float(double(NextU32()) / 4294967295.0); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  uint32_t span = uint32_t(int64_t(maxExclusive) - min);
  // A 64-bit multiply and shift maps 32 random bits onto the span: with a span of 6, a draw of
  // 2147483648 gives 3.
  return min + int(uint64_t(NextU32()) * span >> 32);
}

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    Vec3 v(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
    if (glm::dot(v, v) <= 1.f) return v;
  }
}

Vec3 Random::OnUnitSphere() {
  for (;;) {
    Vec3 v = InsideUnitSphere();
    float l = glm::length(v);
    // Redraws points close to the centre, where the division would blow up.
    if (l > 1e-3f) return v / l;
  }
}

Vec2 Random::InsideUnitCircle() {
  for (;;) {
    Vec2 v(Range(-1.f, 1.f), Range(-1.f, 1.f));
    if (glm::dot(v, v) <= 1.f) return v;
  }
}

}  // namespace eng
