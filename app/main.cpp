// The game binary: a window by default, or headless with a fixed frame time for tests,
// scripted runs and benchmarks.
#include <csignal>
#include <cstdio>
#include <iostream>

#include "Options.h"
#include "core/game/GameLoop.h"
#include "core/script/ScriptRunner.h"
#include "engine/core/Application.h"
#include "engine/core/EnumTable.h"
#include "engine/core/Log.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

int RunHeadless(const AppOptions& o) {
  GameOptions g;
  g.headless = true;
  g.seed = o.seed;
  g.userDir = o.userDir;
  GameLoop::Boot(g);
  int status = 0;
  if (!o.script.empty()) {
    ScriptRunner runner([] { GameLoop::Frame(); }, std::cout);
    status = runner.RunFile(o.script);
  }
  if (o.frames) {
    for (int64_t i = 0; i < *o.frames && !eng::Application::quitRequested; ++i) GameLoop::Frame();
  } else if (o.script.empty()) {
    // No frame count and no script: run until interrupted.
    while (!g_stop && !eng::Application::quitRequested) GameLoop::Frame();
  }
  GameLoop::Shutdown();
  return status;
}
}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto opts = ParseOptions(argc, argv, &error);
  if (!opts) {
    std::fprintf(stderr, "physbox: %s\n%s", error.c_str(), UsageText());
    return 2;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  eng::Log::SetEcho(true, eng::LogLevel::Info);
  if (!opts->verbose) eng::Log::MuteEcho("state");
  // The window arrives with the renderer; until then every run is headless.
  if (!opts->headless) std::fprintf(stderr, "physbox: no window support yet, running headless\n");
  return RunHeadless(*opts);
}
