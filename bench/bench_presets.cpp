// Saving and loading a large preset through the real game: 1,000 building pieces and 100
// characters placed on FlatGrass, saved with its thumbnail and atomic writes, then loaded back
// (map, clearing and every object placed; the loading screen's own time is not counted).
//   RESULT preset_save_ms <ms> ms
//   RESULT preset_load_ms <ms> ms
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "core/data/DataManager.h"
#include "core/level/LevelLoader.h"
#include "core/level/LevelManager.h"
#include "core/level/MapArrival.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/GameLoop.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// Takes a copy, so sorting leaves the caller's samples in order. The list must not be empty; for
// five samples the result is v[2].
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Gives null for a type without a stat entry, and the placing loops then skip that object.
const eng::Template* TemplateOf(SpawnItemType type) {
  const SpawnItemStat* s = DataManager::Ins()->SpawnItemData().GetSpawnItemStat(type);
  return s ? s->Template() : nullptr;
}
}  // namespace

int main() {
  eng::Log::SetEcho(false);
  const fs::path dir = fs::temp_directory_path() / "physbox-bench-presets";
  // The folder name is fixed, so anything left by a run that ended early is cleared before the
  // game boots on it.
  fs::remove_all(dir);
  GameOptions o;
  o.userDir = dir.string();
  GameLoop::Boot(o);
  for (int i = 0; i < 60 * 8; ++i) GameLoop::Frame();
  if (!MapArrival::StartOnMap(MapType::FlatGrass)) {
    std::printf("FlatGrass did not load\n");
    return 1;
  }
  GameLoop::Frame();
  LevelLoader* loader = LevelManager::Ins()->Loader();
  const SpawnItemType pieces[] = {SpawnItemType::BaseWall, SpawnItemType::BaseFloor, SpawnItemType::BasePillar,
                                  SpawnItemType::BaseStairs};
  const SpawnItemType people[] = {SpawnItemType::EnemySoldier01, SpawnItemType::AllySoldier01};
  // Fills 40 columns and 25 rows, 4 units apart, cycling through the four pieces. For example, i =
  // 41 puts a floor at x = -76, z = -46.
  for (int i = 0; i < 1000; ++i)
    if (const eng::Template* t = TemplateOf(pieces[i % 4]))
      loader->PlaceObject(*t, {float(i % 40) * 4.f - 80.f, 0.f, float(i / 40) * 4.f - 50.f});
  // The characters stand in a 10 x 10 block starting at z = 60, clear of the last row of pieces at
  // z = 46.
  for (int i = 0; i < 100; ++i)
    if (const eng::Template* t = TemplateOf(people[i % 2]))
      loader->PlaceObject(*t, {float(i % 10) * 3.f - 15.f, 0.f, float(i / 10) * 3.f + 60.f});
  for (int i = 0; i < 30; ++i) GameLoop::Frame();
  // Counted after 30 frames rather than assumed to be 1,100, so skipped or vanished objects do not
  // make every load look wrong.
  const size_t placed = loader->SpawnedObjects().size();

  std::vector<double> saves, loads;
  for (int round = 0; round < 5; ++round) {
    auto t0 = Clock::now();
    LevelLoader::PresetResult saved = loader->SavePreset("Bench base");
    auto t1 = Clock::now();
    if (!saved.ok) {
      std::printf("save failed: %s\n", saved.error.c_str());
      return 1;
    }
    saves.push_back(Ms(t0, t1));
    auto t2 = Clock::now();
    LevelLoader::PresetResult loaded = loader->LoadPreset("Bench base");
    auto t3 = Clock::now();
    // A load that reports success but brings back a different number of objects also ends the run,
    // so no time is reported for a partial load.
    if (!loaded.ok || loader->SpawnedObjects().size() != placed) {
      std::printf("load failed: %s (%zu of %zu objects)\n", loaded.error.c_str(), loader->SpawnedObjects().size(),
                  placed);
      return 1;
    }
    loads.push_back(Ms(t2, t3));
    // These untimed frames keep work that follows a load from falling into the next save's time.
    for (int i = 0; i < 10; ++i) GameLoop::Frame();
  }
  std::printf("%zu objects per preset\n", placed);
  std::printf("RESULT preset_save_ms %.1f ms\n", Median(saves));
  std::printf("RESULT preset_load_ms %.1f ms\n", Median(loads));
  // The game is shut down before its user folder is deleted.
  GameLoop::Shutdown();
  fs::remove_all(dir);
  return 0;
}
