// The PNG decoder on any bytes: refused or decoded, within the picture limits, never a crash.
#include <cstdint>
#include <cstdlib>

#include "engine/render/Png.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::Image out;
  std::string error;
  const bool ok = eng::DecodePng(data, size, out, &error);
  if (ok && (out.Empty() || size_t(out.Width()) * size_t(out.Height()) * 4 != out.Pixels().size())) std::abort();
  if (!ok && (!out.Empty() || error.empty())) std::abort();
  return 0;
}
