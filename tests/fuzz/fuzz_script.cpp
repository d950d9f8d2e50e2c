// The scripted-run parser and runner on any text (the runner's own commands; frames do nothing
// but advance the clock).
#include <cstdint>
#include <sstream>

#include "core/script/ScriptRunner.h"
#include "engine/core/Time.h"
#include "engine/storage/UserFolder.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::UserFolder::SetOverride(fuzz::Folder());
  eng::Time::Reset();
  std::ostringstream out;
  ScriptRunner runner([] { eng::Time::BeginFrame(1 / 60.f); }, out);
  const int status = runner.Run(fuzz::Text(data, size));
  if (status < 0 || status > 2) __builtin_trap();
  return 0;
}
