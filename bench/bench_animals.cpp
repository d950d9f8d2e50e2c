// The whole game, headless, on FlatGrass with 200 animals roaming and 100 zombies hunting them
// (the animals are on the allied side, so the zombies walk to them). Prints the median time of
// one whole-game frame (physics, navigation, AI, animation, HUD; no rendering), as processor
// time of the game's thread, so other work on a shared machine does not count (the wall-clock
// median is printed beside it):
//   RESULT animals300_frame_ms <ms> ms
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "characters/BattleManager.h"
#include "characters/ShooterCharacter.h"
#include "characters/animals/Animal.h"
#include "core/data/DataManager.h"
#include "core/game/GameManager.h"
#include "core/level/LevelManager.h"
#include "core/level/MapArrival.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "game/GameLoop.h"

namespace {
using Clock = std::chrono::steady_clock;

// Processor time used so far by the calling thread, in milliseconds: 2 s and 500,000 ns give
// 2000.5. Work done on other threads is not in it, and only the difference of two readings is of
// use.
double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}
constexpr int kAnimals = 200;
constexpr int kZombies = 100;
constexpr int kWarmup = 60;
constexpr int kFrames = 600;

// Draws points in the square from -half to half on x and z until one can be sampled onto the
// navigation mesh, and returns the position on the mesh. After 100 misses it falls back to the
// origin, so the caller gets a point either way.
eng::Vec3 RandomPoint(float half) {
  for (int i = 0; i < 100; ++i) {
    eng::Vec3 p(eng::Random::Range(-half, half), 0, eng::Random::Range(-half, half));
    if (auto hit = eng::NavMesh::SamplePosition(p, 2.f)) return hit->position;
  }
  return eng::Vec3(0);
}

// Returns null when the type has no stat or no template, and the loops in main then skip that
// character. A spawnable object is also handed to LevelManager.
eng::GameObject* Place(eng::Scene& scene, SpawnItemType type, const eng::Vec3& at) {
  const SpawnItemStat* stat = DataManager::Ins()->SpawnItemData().GetSpawnItemStat(type);
  const eng::Template* tpl = stat ? stat->Template() : nullptr;
  if (!tpl) return nullptr;
  eng::GameObject* go = scene.Instantiate(*tpl, at, eng::Quat(1, 0, 0, 0));
  if (auto* s = go->GetComponent<ISpawnable>()) LevelManager::Ins()->AddSpawnedObject(s);
  return go;
}
}  // namespace

int main() {
  eng::Log::SetEcho(false);
  const std::string dir = (std::filesystem::temp_directory_path() / "physbox-bench-animals").string();
  // Files left by a run that ended early would otherwise carry over into this one.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  GameOptions o;
  o.headless = true;
  o.seed = 7;
  o.userDir = dir;
  GameLoop::Boot(o);
  // The cap of 600 frames ends the wait even if GameScene never becomes active.
  for (int i = 0; i < 600; ++i) {
    eng::Scene* s = eng::SceneManager::ActiveScene();
    GameLoop::Frame();
    if (s && s->Name() == "GameScene" && eng::Time::FrameCount() > 2) break;
  }
  if (!MapArrival::StartOnMap(MapType::FlatGrass)) {
    std::fprintf(stderr, "FlatGrass could not be loaded\n");
    return 1;
  }
  for (int i = 0; i < 10; ++i) GameLoop::Frame();
  eng::Scene& scene = *eng::SceneManager::ActiveScene();
  BattleManager* battle = BattleManager::Ins();

  const SpawnItemType animals[] = {SpawnItemType::Pig, SpawnItemType::Giraffe, SpawnItemType::Kangaroo};
  const SpawnItemType zombies[] = {SpawnItemType::PigZombie, SpawnItemType::GiraffeZombie, SpawnItemType::KangarooZombie,
                                   SpawnItemType::ZombieWalker01};
  // Taking the kinds in turn gives 67 pigs, 67 giraffes and 66 kangaroos; the zombie loop below
  // gives 25 of each of its four kinds.
  for (int i = 0; i < kAnimals; ++i)
    if (eng::GameObject* go = Place(scene, animals[i % 3], RandomPoint(60))) {
      Animal* a = go->GetComponent<Animal>();
      a->SetParty(CharacterParty::Ally);
      battle->AddCharacter(a);
    }
  for (int i = 0; i < kZombies; ++i)
    if (eng::GameObject* go = Place(scene, zombies[i % 4], RandomPoint(60)))
      battle->AddCharacter(go->GetComponent<ShooterCharacter>());
  GameManager::ChangeState(GameState::Gameplay);
  for (Animal* a : scene.FindObjectsOfType<Animal>()) a->InitAnimal();
  battle->OnBattleStart();

  // These frames run untimed, so the cost of the battle's first moments stays out of the figures.
  for (int i = 0; i < kWarmup; ++i) GameLoop::Frame();
  std::vector<double> ms, wall;
  // The push to ms happens before the wall clock is read again, so without this room a
  // reallocation would count in the wall time.
  ms.reserve(kFrames);
  wall.reserve(kFrames);
  for (int i = 0; i < kFrames; ++i) {
    const auto t0 = Clock::now();
    const double c0 = ThreadMs();
    GameLoop::Frame();
    ms.push_back(ThreadMs() - c0);
    wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  // Sorting lets the figures be read by index: of 600 frames, 300 is the median (the upper of the
  // two middle values), 540 the p90 and the last the maximum.
  std::sort(ms.begin(), ms.end());
  std::sort(wall.begin(), wall.end());
  const int alive = int(scene.FindObjectsOfType<Animal>().size());
  std::printf("animals left %d of %d, zombies %d, state %s\n", alive, kAnimals, battle->EnemyCount(),
              GameManager::IsState(GameState::Gameplay) ? "Gameplay" : "not Gameplay");
  std::printf("RESULT animals300_frame_ms %.2f ms\n", ms[ms.size() / 2]);
  std::printf("(p90 %.2f ms, max %.2f ms; wall-clock median %.2f ms)\n", ms[ms.size() * 9 / 10], ms.back(),
              wall[wall.size() / 2]);
  GameLoop::Shutdown();
  std::filesystem::remove_all(dir);
  return 0;
}
