// The catalogue tables on any text: each reader keeps the good rows and skips the rest.
#include <cstdint>

#include "core/data/BackroomCharacterData.h"
#include "core/data/BombData.h"
#include "core/data/CatalogueReader.h"
#include "core/data/NextbotData.h"
#include "core/data/SpawnItemData.h"
#include "core/data/WeaponData.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)fuzz::Folder();
  auto doc = CatalogueReader::ParseObject(fuzz::Text(data, size), "fuzz.json");
  if (!doc) return 0;
  (void)SpawnItemData::FromJson(*doc, "fuzz.json");
  (void)NextbotData::FromJson(*doc, "fuzz.json");
  (void)WeaponData::FromJson(*doc, "fuzz.json");
  (void)BombData::FromJson(*doc, "fuzz.json");
  (void)BackroomCharacterData::FromJson(*doc, "fuzz.json");
  return 0;
}
