// Forty vehicles of every kind parked on FlatGrass in the booted game, one of them driven at
// full throttle by its key: the median time of one whole game frame (every behaviour, the
// physics steps and the HUD; headless, so no drawing).
//   RESULT vehicles40_frame_ms <ms> ms
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "core/game/GameManager.h"
#include "core/level/LevelManager.h"
#include "core/level/MapArrival.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/GameLoop.h"
#include "vehicles/Vehicle.h"

int main() {
  using Clock = std::chrono::steady_clock;
  namespace fs = std::filesystem;
  eng::Log::SetEcho(false);
  std::string dir = (fs::temp_directory_path() / "physbox-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) return 1;
  GameOptions o;
  o.userDir = dir;
  GameLoop::Boot(o);
  // Through the loading screen to the main menu, as the player sees it.
  for (int i = 0; i < 60 * 8; ++i) {
    GameLoop::Frame();
    eng::Scene* s = eng::SceneManager::ActiveScene();
    if (s && s->Name() == "GameScene" && GameManager::IsState(GameState::MainMenu) &&
        eng::Log::Contains("Current game state: MainMenu"))
      break;
  }
  if (!MapArrival::StartOnMap(MapType::FlatGrass)) {
    std::fprintf(stderr, "FlatGrass did not load\n");
    return 1;
  }
  for (int i = 0; i < 10; ++i) GameLoop::Frame();
  eng::Scene* scene = eng::SceneManager::ActiveScene();
  eng::GameObject* body = GameManager::Ins()->playerSandbox.Get();
  const SpawnItemType kinds[] = {SpawnItemType::CarTruck,     SpawnItemType::VehicleJeep, SpawnItemType::T72,
                                 SpawnItemType::Buggy,        SpawnItemType::VehicleSportsCar,
                                 SpawnItemType::Motorbike,    SpawnItemType::DesertBuggy, SpawnItemType::MonsterTruck,
                                 SpawnItemType::Plane,        SpawnItemType::VehicleHelicopter,
                                 SpawnItemType::AirBoard,     SpawnItemType::DesertTank,  SpawnItemType::RidingWorm};
  const eng::Vec3 origin = body->transform().Position();
  int placed = 0;
  for (int i = 0; i < 40; ++i) {
    const SpawnItemType kind = i == 0 ? SpawnItemType::CarTruck : kinds[i % 13];
    const eng::Template* tpl = eng::Templates::Find(std::string(eng::EnumName(kind)));
    if (!tpl) continue;
    // The first right in front of the body; the rest on a grid beside the road ahead.
    const eng::Vec3 at = i == 0 ? origin + eng::Vec3(0, 0, 4.5f)
                                : origin + eng::Vec3(-30.f + 15.f * float((i - 1) % 5), 0, -20.f - 14.f * float((i - 1) / 5));
    eng::GameObject* go = scene->Instantiate(*tpl, at, eng::Quat(1, 0, 0, 0));
    if (auto* v = go ? go->GetComponent<Vehicle>() : nullptr) {
      LevelManager::Ins()->AddSpawnedObject(v);
      ++placed;
    }
  }
  for (int i = 0; i < 60; ++i) GameLoop::Frame();
  EventDispatcher::Ins()->Post<EventID::OnTryDriving>();
  eng::Input::InjectKey("W", true);
  for (int i = 0; i < 30; ++i) GameLoop::Frame();
  std::vector<double> ms;
  constexpr int kFrames = 600;
  for (int i = 0; i < kFrames; ++i) {
    auto t0 = Clock::now();
    GameLoop::Frame();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  eng::Input::InjectKey("W", false);
  float speed = 0;
  bool driving = false;
  for (Vehicle* v : scene->FindObjectsOfType<Vehicle>())
    if (v->isDriving) {
      driving = true;
      speed = v->SpeedKmh();
    }
  std::sort(ms.begin(), ms.end());
  std::printf("RESULT vehicles40_frame_ms %.3f ms\n", ms[ms.size() / 2]);
  std::printf("(%d vehicles, one driven: %s at %.0f km/h; p90 %.3f ms, max %.3f ms over %d frames)\n", placed,
              driving ? "yes" : "no", speed, ms[ms.size() * 9 / 10], ms.back(), kFrames);
  GameLoop::Shutdown();
  std::error_code ec;
  fs::remove_all(dir, ec);
  return driving ? 0 : 1;
}
