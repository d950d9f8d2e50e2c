// What the sandbox nextbots cost to make: every face with its burned and wet variants, and
// every looping cry, made from nothing as on a first run.
//   RESULT nextbot_assets_ms <ms> ms        (target <= 300 ms)
#include <chrono>
#include <cstdio>

#include "core/data/NextbotType.h"
#include "engine/core/EnumTable.h"
#include "sandbox/models/NextbotFaces.h"

int main() {
  using Clock = std::chrono::steady_clock;
  const auto t0 = Clock::now();
  size_t pixels = 0, samples = 0;
  for (const auto& e : eng::EnumEntries<NextbotType>()) {
    for (NextbotFaceLook look : {NextbotFaceLook::Plain, NextbotFaceLook::Burned, NextbotFaceLook::Wet})
      pixels += NextbotFaceVariant(e.value, look)->Pixels().size() / 4;
    std::string label(e.label);
    const std::string shortName = e.value == NextbotType::CustomNextbot ? "Custom" : label.substr(7);
    if (eng::AudioClipPtr cry = NextbotCryByName("NextbotSounds/" + shortName)) samples += cry->Samples().size();
  }
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  std::printf("%zu faces (%zu pixels), %zu cries (%.1f s of sound)\n", eng::EnumCount<NextbotType>() * 3, pixels,
              eng::EnumCount<NextbotType>(), double(samples) / 48000.0);
  std::printf("RESULT nextbot_assets_ms %.1f ms\n", ms);
  return 0;
}
