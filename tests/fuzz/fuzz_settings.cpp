// Stored settings on any settings.json: every read gives a value or the default, and a write
// after it reads back.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/StoredSettings.h"
#include "engine/storage/UserFolder.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::UserFolder::SetOverride(fuzz::Folder());
  const std::string path = eng::UserFolder::File("settings.json");
  // Removed before the input is written, so that no backup kept from an earlier input is beside
  // the file when it loads.
  std::filesystem::remove(eng::AtomicFile::BackupPath(path));
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), long(size));
  // One process runs many inputs, so the settings held in memory from the last one are dropped and
  // the new file is read.
  eng::StoredSettings::Reload();
  for (const char* key : {"Sensitivity", "GameVersion", "Volume", "Music", "a", ""}) {
    const float f = eng::StoredSettings::GetFloat(key, 0.5f);
    // JSON can hold a number such as 1e39, which is past the range of a float; the result must
    // still be finite.
    if (!std::isfinite(f)) std::abort();
    (void)eng::StoredSettings::GetInt(key, 1);
    (void)eng::StoredSettings::GetString(key, "x");
    (void)eng::StoredSettings::Describe(key);
  }
  // The text can be any bytes, cut to 32, and the flush below must succeed even when they are not
  // valid UTF-8.
  eng::StoredSettings::SetString("GameVersion", fuzz::Text(data, size < 32 ? size : 32));
  if (!eng::StoredSettings::Flush()) std::abort();
  eng::StoredSettings::Reload();
  (void)eng::StoredSettings::GetString("GameVersion");
  for (const auto& e : std::filesystem::directory_iterator(fuzz::Folder()))
    if (e.path().string().find(".corrupt-") != std::string::npos) std::filesystem::remove(e.path());
  return 0;
}
