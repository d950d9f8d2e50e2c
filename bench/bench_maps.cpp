// The slowest first load of the ten maps, each in a fresh run state: reading its file,
// building its objects and colliders, and building its navigation data.
//   RESULT map_load_ms_max <ms> ms
#include <chrono>
#include <cstdio>

#include "characters/BattleManager.h"
#include "core/game/GameLayers.h"
#include "core/game/GameManager.h"
#include "core/level/LevelLoader.h"
#include "core/level/MapBuilder.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

int main() {
  using Clock = std::chrono::steady_clock;
  GameLayers::Define();
  double worst = 0;
  std::string worstMap;
  for (const auto& e : eng::EnumEntries<MapType>()) {
    MapBuilder::ClearCache();
    eng::Time::Reset();
    eng::Scene scene("GameScene");
    eng::SceneManager::SetActiveScene(&scene);
    auto* gm = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
    gm->player = scene.CreateGameObject("body");
    auto* loader = scene.CreateGameObject("LevelLoader")->AddComponent<LevelLoader>();
    MapBuilder::RegisterTemplates(*loader);
    // The managers a load talks to exist before any map is chosen in the game.
    BattleManager::Ins();
    auto t0 = Clock::now();
    MapBuilder::Layout(e.value);
    auto tLayout = Clock::now();
    MapBuilder::NavigationData(e.value);
    auto tNav = Clock::now();
    bool ok = loader->LoadLevel(e.value, e.value == MapType::PropHunt ? 1 : 0);
    scene.Tick(1 / 60.f);  // colliders join the physics world on the first step
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    auto part = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    std::printf("map %-14s %s %7.1f ms (file %.1f, navigation %.1f, objects %.1f)\n", std::string(e.label).c_str(),
                ok ? "ok    " : "FAILED", ms, part(t0, tLayout), part(tLayout, tNav), ms - part(t0, tNav));
    if (ms > worst) {
      worst = ms;
      worstMap = std::string(e.label);
    }
    scene.DestroyImmediate(loader->gameObject());
    eng::SceneManager::SetActiveScene(nullptr);
  }
  std::printf("RESULT map_load_ms_max %.1f ms\n", worst);
  std::printf("(slowest: %s)\n", worstMap.c_str());
  return 0;
}
