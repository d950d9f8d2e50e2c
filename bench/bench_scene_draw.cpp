// Draw cost of the real scenes, off-screen and in the window:
//   RESULT bigcity30_draw_calls <n> calls           BigCity with 30 characters fighting
//   RESULT bigcity30_offscreen_frame_ms <ms> ms     one 1280x720 frame with shadows (median)
//   RESULT bigcity30_noshadow_offscreen_frame_ms <ms> ms   the same frame without shadows
//   RESULT battle300_draw_calls <n> calls           FlatGrass, 300 fighters among 1000 pieces
//   RESULT window_bigcity30_fps <fps> fps           the windowed game on the same scene (under
//                                                   xvfb-run when there is no display)
//   RESULT window_vs_headless_frame <ratio> x       windowed frame time over the off-screen one
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <set>
#include <vector>

#include "characters/BattleManager.h"
#include "core/level/MapArrival.h"
#include "core/types/BasePlayer.h"
#include "engine/core/Image.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "game/GameLoop.h"
#include "sandbox/spawn/SpawnCrowd.h"

namespace {
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

eng::Scene* BootOnMap(MapType map, const std::string& userDir) {
  GameOptions o;
  o.headless = true;
  o.userDir = userDir;
  GameLoop::Boot(o);
  for (int i = 0; i < 600; ++i) {
    eng::Scene* s = eng::SceneManager::ActiveScene();
    GameLoop::Frame();
    if (s && s->Name() == "GameScene" && eng::Time::FrameCount() > 2) break;
  }
  if (!MapArrival::StartOnMap(map)) return nullptr;
  GameLoop::Frame();
  return eng::SceneManager::ActiveScene();
}

// Places the crowd in front of where the player stands and starts the fight.
bool Fight(eng::Scene& scene, int characters, int pieces, const char* name) {
  eng::Vec3 at(0, 0, 80);
  CrowdCounts c = PlaceBattleCrowd(scene, characters - characters / 2, characters / 2, pieces, at);
  std::printf("RESULT %s_placed_characters %d characters\n", name, c.allies + c.enemies);
  for (int i = 0; i < 30; ++i) GameLoop::Frame();
  BattleManager* battle = BattleManager::Ins();
  if (!battle || !battle->TryStartBattle()) return false;
  for (int i = 0; i < 60; ++i) GameLoop::Frame();
  return true;
}

// Median time of a whole off-screen frame (scene, UI, read back so the GPU work is counted).
double FrameMs(eng::Renderer& r, eng::Scene& scene, int n) {
  std::vector<double> t;
  eng::Image img;
  auto& ui = scene.System<eng::ui::UiSystem>();
  ui.SetScreenSize({float(r.Width()), float(r.Height())});
  for (int i = 0; i < n; ++i) {
    GameLoop::Frame();
    auto t0 = Clock::now();
    r.RenderFrame(scene);
    r.DrawUi(ui.BuildDrawList());
    r.ReadPixels(img);
    t.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  return Median(t);
}

// The windowed game on BigCity with 30 fighters: the script prints the frame rate of the last
// second once the fight has run a while.
double WindowFps(const std::string& game, const std::string& work) {
  std::string script = work + "/window.script";
  std::ofstream(script) << "place-crowd 30 0 15\nframes 30\ntap btnMainGun\nwait 1.5\nhold btnFire 0.1\n"
                           "wait 4\nprint fps\n";
  std::string cmd = std::string(std::getenv("DISPLAY") ? "" : "xvfb-run -a -s '-screen 0 1280x720x24' ") + "'" + game +
                    "' --map BigCity --script '" + script + "' --user-dir '" + work + "/user' 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return 0;
  std::array<char, 512> line{};
  double fps = 0;
  while (fgets(line.data(), int(line.size()), p))
    if (std::sscanf(line.data(), "fps: %lf", &fps) == 1) {
    }
  pclose(p);
  return fps;
}
}  // namespace

int main(int, char** argv) {
  eng::Log::SetEcho(false);
  std::string tmpl = (fs::temp_directory_path() / "physbox-drawbench-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) return 1;
  std::string err;
  auto renderer = eng::Renderer::CreateOffscreen(1280, 720, &err);
  if (!renderer) {
    std::fprintf(stderr, "no off-screen renderer: %s\n", err.c_str());
    return 1;
  }
  double shadowMs = 0;
  if (eng::Scene* s = BootOnMap(MapType::BigCity, tmpl + "/a"); s && Fight(*s, 30, 0, "bigcity30")) {
    renderer->Options().shadows = true;
    shadowMs = FrameMs(*renderer, *s, 15);
    std::printf("RESULT bigcity30_draw_calls %d calls\n", renderer->DrawCalls());
    // What limits batching: renderers, and how many distinct meshes they draw.
    if (auto* world = s->FindSystem<eng::RenderWorld>()) {
      std::set<const eng::Mesh*> meshes;
      for (eng::MeshRenderer* mr : world->MeshRenderers()) meshes.insert(mr->GetMesh().get());
      std::printf("RESULT bigcity30_mesh_renderers %zu renderers\n", world->MeshRenderers().size());
      std::printf("RESULT bigcity30_distinct_meshes %zu meshes\n", meshes.size());
    }
    std::printf("RESULT bigcity30_offscreen_frame_ms %.2f ms\n", shadowMs);
    renderer->Options().shadows = false;
    std::printf("RESULT bigcity30_noshadow_offscreen_frame_ms %.2f ms\n", FrameMs(*renderer, *s, 15));
    renderer->Options().shadows = true;
  } else {
    std::fprintf(stderr, "BigCity fight could not be set up\n");
  }
  GameLoop::Shutdown();
  if (eng::Scene* s = BootOnMap(MapType::FlatGrass, tmpl + "/b"); s && Fight(*s, 300, 1000, "battle300")) {
    FrameMs(*renderer, *s, 1);
    std::printf("RESULT battle300_draw_calls %d calls\n", renderer->DrawCalls());
  }
  GameLoop::Shutdown();
  renderer.reset();
  std::string game = (fs::path(argv[0]).parent_path().parent_path() / "physbox").string();
  double fps = WindowFps(game, tmpl);
  if (fps > 0) {
    std::printf("RESULT window_bigcity30_fps %.1f fps\n", fps);
    if (shadowMs > 0) std::printf("RESULT window_vs_headless_frame %.2f x\n", (1000.0 / fps) / shadowMs);
  } else {
    std::fprintf(stderr, "the windowed run gave no frame rate (no display and no xvfb-run?)\n");
  }
  fs::remove_all(tmpl);
  return 0;
}
