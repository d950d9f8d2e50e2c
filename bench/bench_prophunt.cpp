// A prop-hunt round through the real game: the prop side chosen from the popup, then 600
// frames of the hunt with 8 computer hunters searching and 6 computer props hiding, timed as
// whole frames.
//   RESULT prophunt_round_frame_ms <ms> ms
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "core/game/GameManager.h"
#include "core/script/ScriptRunner.h"
#include "engine/core/Log.h"
#include "game/GameLoop.h"
#include "prophunt/PropHuntController.h"
#include "prophunt/PropPlayer.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int main() {
  eng::Log::SetEcho(false);
  const fs::path dir = fs::temp_directory_path() / "physbox-bench-prophunt";
  fs::remove_all(dir);
  GameOptions o;
  o.userDir = dir.string();
  GameLoop::Boot(o);
  std::ostringstream out;
  ScriptRunner runner([] { GameLoop::Frame(); }, out);
  const char* script =
      "wait 6.5\ntap btnStart\nframes 10\ntap PropHunt\nwait-until-state PropHuntPrepare 40\nwait 7\n"
      "tap btnPropSide\nframes 2\ntap btnPlay\nframes 5\nwait-until-state PropHunt 30\nframes 2\n"
      "expect prophunt.hunters == 8\nexpect prophunt.props == 6\n";
  std::string path = (dir / "round.script").string();
  fs::create_directories(dir);
  { std::ofstream(path) << script; }
  if (runner.RunFile(path) != 0) {
    std::printf("could not start the round:\n%s", out.str().c_str());
    return 1;
  }
  // The player is kept alive so the hunt runs its full time.
  if (GameManager* gm = GameManager::Ins())
    if (eng::GameObject* body = gm->player.Get())
      if (auto* p = body->GetComponent<PropPlayer>()) p->currentHp = 1 << 30;
  std::vector<double> ms;
  for (int i = 0; i < 600; ++i) {
    auto t0 = Clock::now();
    GameLoop::Frame();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  std::printf("p95 %.2f ms, max %.2f ms\n", ms[ms.size() * 95 / 100], ms.back());
  std::printf("RESULT prophunt_round_frame_ms %.2f ms\n", ms[ms.size() / 2]);
  GameLoop::Shutdown();
  fs::remove_all(dir);
  return 0;
}
