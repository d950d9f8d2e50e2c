// The character figures list on any text: rows that convert are kept, the others skipped.
#include <cstdint>

#include "core/data/JSONCharacterData.h"
#include "core/data/JsonHelper.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)fuzz::Folder();
  auto rows = JsonHelper::FromJson<JSONCharacterData>(fuzz::Text(data, size), "fuzz.json");
  // What was read writes out and reads back the same.
  if (JsonHelper::FromJson<JSONCharacterData>(JsonHelper::ToJson(rows)) != rows) __builtin_trap();
  return 0;
}
