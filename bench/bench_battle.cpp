// Battles at scale, through the real game: boot headless, FlatGrass as --map loads it, a crowd
// of armed characters (half a side, every kind) and 1,000 building pieces placed through the
// catalogue templates as the spawn gun places them, 120 frames to settle in Editor, then the
// battle starts (as the player's first shot starts it) and 600 frames are timed.
//   RESULT battle300_frame_ms <ms> ms        median frame of the battle, 300 characters
//   RESULT battle300_p95_ms <ms> ms
//   RESULT battle300_settle_frame_ms <ms> ms median frame while they stand in Editor
//   RESULT battle300_peak_rss_mb <MiB> MiB   peak resident memory after the 300 run
//   RESULT battle50_frame_ms / battle100_frame_ms / battle600_frame_ms
// Options: --counts 300,50 (which runs), --frames N (timed frames), --settle N.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "characters/BattleManager.h"
#include "core/game/GameManager.h"
#include "core/level/MapArrival.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameLoop.h"
#include "sandbox/spawn/SpawnCrowd.h"

namespace {
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kPieces = 1000;

struct RunFigures {
  double battleMedian = 0, battleP95 = 0, settleMedian = 0;
  int allies = 0, enemies = 0, pieces = 0, deaths = 0;
  size_t contactPairs = 0;
  uint64_t steps = 0;
  bool ok = false;
};

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

double TimedFrame() {
  auto t0 = Clock::now();
  GameLoop::Frame();
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// A frame of the battle, under its own name so a profiler can collect these frames only
// (valgrind --tool=callgrind --toggle-collect='*BattleFrame*').
__attribute__((noinline)) double BattleFrame() { return TimedFrame(); }

RunFigures RunBattle(int characters, int settleFrames, int timedFrames, const std::string& userDir) {
  RunFigures f;
  GameOptions o;
  o.headless = true;
  o.seed = 12345;
  o.userDir = userDir;
  GameLoop::Boot(o);
  // As --map does: frames until the game scene is up, then straight onto the map.
  for (int i = 0; i < 600; ++i) {
    eng::Scene* s = eng::SceneManager::ActiveScene();
    GameLoop::Frame();
    if (s && s->Name() == "GameScene" && eng::Time::FrameCount() > 2) break;
  }
  if (!MapArrival::StartOnMap(MapType::FlatGrass)) {
    std::fprintf(stderr, "FlatGrass could not be loaded\n");
    GameLoop::Shutdown();
    return f;
  }
  GameLoop::Frame();
  eng::Scene* scene = eng::SceneManager::ActiveScene();
  CrowdCounts placed = PlaceBattleCrowd(*scene, characters - characters / 2, characters / 2, kPieces, eng::Vec3(0, 0, 80));
  f.allies = placed.allies;
  f.enemies = placed.enemies;
  f.pieces = placed.pieces;
  std::vector<double> settle;
  for (int i = 0; i < settleFrames; ++i) settle.push_back(TimedFrame());
  BattleManager* battle = BattleManager::Ins();
  if (!battle || !battle->TryStartBattle()) {
    std::fprintf(stderr, "the battle did not start\n");
    GameLoop::Shutdown();
    return f;
  }
  const int before = battle->AllyCount() + battle->EnemyCount();
  const uint64_t stepsBefore = scene->System<eng::PhysicsWorld>().StepCount();
  std::vector<double> frames;
  for (int i = 0; i < timedFrames; ++i) frames.push_back(BattleFrame());
  battle = BattleManager::Ins();
  f.deaths = battle ? before - (battle->AllyCount() + battle->EnemyCount()) : 0;
  if (eng::Scene* s = eng::SceneManager::ActiveScene()) {
    f.contactPairs = s->System<eng::PhysicsWorld>().ContactPairCount();
    f.steps = s->System<eng::PhysicsWorld>().StepCount() - stepsBefore;
  }
  f.settleMedian = Percentile(settle, 0.5);
  f.battleMedian = Percentile(frames, 0.5);
  f.battleP95 = Percentile(frames, 0.95);
  f.ok = true;
  GameLoop::Shutdown();
  return f;
}

double PeakRssMb() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return double(ru.ru_maxrss) / 1024.0;  // kilobytes on Linux
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<int> counts = {300, 50, 100, 600};
  int timed = 600, settle = 120;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i], v = argv[i + 1];
    if (a == "--frames") timed = std::max(1, std::atoi(v.c_str()));
    if (a == "--settle") settle = std::max(1, std::atoi(v.c_str()));
    if (a == "--counts") {
      counts.clear();
      for (size_t p = 0; p < v.size();) {
        size_t q = v.find(',', p);
        counts.push_back(std::atoi(v.substr(p, q - p).c_str()));
        p = q == std::string::npos ? v.size() : q + 1;
      }
    }
  }
  eng::Log::SetEcho(false);
  std::string tmpl = (fs::temp_directory_path() / "physbox-bench-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) return 1;
  int status = 0;
  for (int n : counts) {
    RunFigures f = RunBattle(n, settle, timed, tmpl);
    if (!f.ok) {
      status = 1;
      continue;
    }
    std::printf("(%d characters: %d allies, %d enemies, %d pieces; %d died and %llu physics steps in the timed frames; "
                "%zu contact pairs)\n",
                n, f.allies, f.enemies, f.pieces, f.deaths, (unsigned long long)f.steps, f.contactPairs);
    std::printf("RESULT battle%d_frame_ms %.3f ms\n", n, f.battleMedian);
    if (n == 300) {
      std::printf("RESULT battle300_p95_ms %.3f ms\n", f.battleP95);
      std::printf("RESULT battle300_settle_frame_ms %.3f ms\n", f.settleMedian);
      std::printf("RESULT battle300_peak_rss_mb %.1f MiB\n", PeakRssMb());
    } else {
      std::printf("(battle%d p95 %.3f ms, settle %.3f ms)\n", n, f.battleP95, f.settleMedian);
    }
    std::fflush(stdout);
  }
  std::error_code ec;
  fs::remove_all(tmpl, ec);
  return status;
}
