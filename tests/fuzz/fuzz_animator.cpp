// Animator controllers on any text: a controller or a message naming the file.
#include <cstdint>

#include "engine/anim/AnimatorController.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)fuzz::Folder();
  auto r = eng::AnimatorController::Parse(fuzz::Text(data, size), "Fuzz", "Animators/Fuzz.json");
  if (!r.controller && r.error.rfind("Animators/Fuzz.json: ", 0) != 0) __builtin_trap();
  return 0;
}
