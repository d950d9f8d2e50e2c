// The map loader on any text: a layout or a message naming the field; a layout then builds its
// navigation (or says why not).
#include <cstdint>
#include <cstdlib>

#include "core/level/layout/MapLayoutLoader.h"
#include "core/level/layout/MapNavigation.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)fuzz::Folder();
  std::string error;
  auto layout = ParseMapLayout(MapType::FlatGrass, fuzz::Text(data, size), "Maps/Fuzz.json", &error);
  if (!layout) {
    if (error.rfind("Maps/Fuzz.json: ", 0) != 0) std::abort();
    return 0;
  }
  // Navigation is the slow part: the fuzzer's small maps build in milliseconds.
  std::string navError;
  auto nav = BuildMapNavigation(*layout, &navError);
  if (!nav && navError.empty()) std::abort();
  return 0;
}
