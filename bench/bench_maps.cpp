// The slowest first load of the ten maps, each in a fresh run state: reading its file,
// building its objects and colliders, and building its navigation data; then the same with the
// navigation data kept in the user folder by an earlier run.
//   RESULT map_load_ms_max <ms> ms          cold: nothing kept yet
//   RESULT map_load_cached_ms_max <ms> ms   the navigation data loaded from the user folder
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "characters/BattleManager.h"
#include "core/game/GameLayers.h"
#include "core/game/GameManager.h"
#include "core/level/LevelLoader.h"
#include "core/level/MapBuilder.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace {
using Clock = std::chrono::steady_clock;

// Loads every map once in a fresh run state; returns the slowest load and names it.
double SlowestLoad(const char* pass, const std::string& cacheFolder, std::string* slowest) {
  double worst = 0;
  for (const auto& e : eng::EnumEntries<MapType>()) {
    MapBuilder::ClearCache();
    eng::Time::Reset();
    eng::Scene scene("GameScene");
    eng::SceneManager::SetActiveScene(&scene);
    auto* gm = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
    gm->player = scene.CreateGameObject("body");
    auto* loader = scene.CreateGameObject("LevelLoader")->AddComponent<LevelLoader>();
    MapBuilder::RegisterTemplates(*loader);
    MapBuilder::SetNavigationCacheFolder(cacheFolder);
    // The managers a load talks to exist before any map is chosen in the game.
    BattleManager::Create(scene);
    auto t0 = Clock::now();
    MapBuilder::Layout(e.value);
    auto tLayout = Clock::now();
    MapBuilder::NavigationData(e.value);
    auto tNav = Clock::now();
    bool ok = loader->LoadLevel(e.value, e.value == MapType::PropHunt ? 1 : 0);
    scene.Tick(1 / 60.f);  // colliders join the physics world on the first step
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    auto part = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    std::printf("%s map %-14s %s %7.1f ms (file %.1f, navigation %.1f, objects %.1f)\n", pass, std::string(e.label).c_str(),
                ok ? "ok    " : "FAILED", ms, part(t0, tLayout), part(tLayout, tNav), ms - part(t0, tNav));
    if (ms > worst) {
      worst = ms;
      *slowest = std::string(e.label);
    }
    scene.DestroyImmediate(loader->gameObject());
    eng::SceneManager::SetActiveScene(nullptr);
  }
  return worst;
}
}  // namespace

int main() {
  GameLayers::Define();
  namespace fs = std::filesystem;
  std::string dir = (fs::temp_directory_path() / "physbox-navcache-XXXXXX").string();
  if (!mkdtemp(dir.data())) return 1;
  const std::string cache = dir + "/NavCache/";
  std::string slowest;
  double cold = SlowestLoad("cold", cache, &slowest);
  std::printf("RESULT map_load_ms_max %.1f ms\n", cold);
  std::printf("(slowest: %s)\n", slowest.c_str());
  double cached = SlowestLoad("kept", cache, &slowest);
  std::printf("RESULT map_load_cached_ms_max %.1f ms\n", cached);
  std::printf("(slowest: %s)\n", slowest.c_str());
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}
