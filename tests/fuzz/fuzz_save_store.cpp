// The save store on any file content: loads (recovering or setting the file aside), then saves
// and reloads what it saved.
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/UserFolder.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::UserFolder::SetOverride(fuzz::Folder());
  const std::string path = eng::SaveStore::FilePath(eng::SaveStore::kDefaultFile);
  std::filesystem::remove(eng::AtomicFile::BackupPath(path));
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), long(size));
  eng::SaveStore::ClearCache();
  for (const std::string& key : eng::SaveStore::GetKeys()) {
    auto v = eng::SaveStore::Load(key);
    if (!v) std::abort();
    (void)eng::SaveStore::LoadAs<int>(key);
    (void)eng::SaveStore::LoadAs<std::string>(key);
  }
  if (!eng::SaveStore::Save("fuzz", fuzz::Text(data, size < 64 ? size : 64))) std::abort();
  eng::SaveStore::ClearCache();
  if (!eng::SaveStore::KeyExists("fuzz")) std::abort();
  // Files set aside pile up otherwise.
  for (const auto& e : std::filesystem::directory_iterator(fuzz::Folder()))
    if (e.path().string().find(".corrupt-") != std::string::npos) std::filesystem::remove(e.path());
  return 0;
}
