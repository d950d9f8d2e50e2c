// The game binary: a window by default, or headless with a fixed frame time for tests,
// scripted runs, pictures and benchmarks.
#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

#include "Options.h"
#include "game/GameLoop.h"
#include "core/game/GameManager.h"
#include "core/level/MapArrival.h"
#include "services/ads/AdsService.h"
#include "core/script/ScriptCommands.h"
#include "core/script/ScriptRunner.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/FrameRate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/GalleryPicker.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderDemo.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UiDemo.h"
#include "engine/ui/UiSystem.h"


namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

// Frames until the loading bar has let the game scene in and its first frame ran.
void RunUntilGameScene() {
  for (int i = 0; i < 60 * 10; ++i) {
    eng::Scene* s = eng::SceneManager::ActiveScene();
    if (s && s->Name() == "GameScene" && eng::Time::FrameCount() > 1) {
      GameLoop::Frame();
      return;
    }
    GameLoop::Frame();
  }
}

// A demo scene (render or ui) shown instead of the game.
bool BuildDemo(const std::string& name) {
  if (name != "render" && name != "ui") return false;
  eng::SceneManager::RegisterScene("Demo", [name](eng::Scene& s) {
    if (name == "render")
      eng::BuildRenderDemo(s);
    else
      eng::BuildUiDemo(s);
  });
  eng::SceneManager::LoadScene("Demo");
  return true;
}

// --map LABEL: straight onto a map once the game scene is up; false for an unknown label.
bool StartOnMapOption(const std::string& label) {
  auto type = eng::EnumParse<MapType>(label);
  if (!type) {
    std::fprintf(stderr, "physbox: unknown map '%s'\n", label.c_str());
    return false;
  }
  RunUntilGameScene();
  if (!MapArrival::StartOnMap(*type)) std::fprintf(stderr, "physbox: map %s could not be loaded; staying in the menu\n", label.c_str());
  GameLoop::Frame();
  return true;
}

int TakeScreenshot(const std::string& path) {
  std::string error;
  if (!RenderActiveSceneTo(path, &error)) {
    std::fprintf(stderr, "physbox: screenshot failed: %s\n", error.c_str());
    return 1;
  }
  std::fprintf(stderr, "physbox: wrote %s\n", path.c_str());
  return 0;
}

int RunHeadless(const AppOptions& o) {
  GameOptions g;
  g.headless = true;
  g.seed = o.seed;
  g.userDir = o.userDir;
  GameLoop::Boot(g);
  SetScriptScreenshotSize(o.width, o.height);
  if (!o.demo.empty()) {
    if (!BuildDemo(o.demo)) {
      std::fprintf(stderr, "physbox: unknown demo '%s' (render or ui)\n", o.demo.c_str());
      return 2;
    }
    GameLoop::Frame();
  }
  if (!o.map.empty() && !StartOnMapOption(o.map)) return 2;
  int status = 0;
  if (!o.script.empty()) {
    // Headless, `fps` is how many frames are simulated per second of wall time.
    eng::FrameRateMeter meter;
    ScriptRunner runner(
        [&meter] {
          GameLoop::Frame();
          meter.FrameDone();
          SetScriptFps(float(meter.Fps()));
        },
        std::cout);
    status = runner.RunFile(o.script);
  }
  if (o.frames) {
    for (int64_t i = 0; i < *o.frames && !eng::Application::quitRequested; ++i) GameLoop::Frame();
  } else if (o.script.empty() && !o.screenshot.empty() && o.demo.empty() && o.map.empty()) {
    RunUntilGameScene();
  } else if (o.script.empty() && o.screenshot.empty()) {
    while (!g_stop && !eng::Application::quitRequested) GameLoop::Frame();
  }
  if (!o.screenshot.empty() && status == 0) status = TakeScreenshot(o.screenshot);
  eng::ReleaseScreenshotRenderer();
  GameLoop::Shutdown();
  return status;
}

void HandleLifecycle(const SDL_Event& e) {
  eng::Scene* s = eng::SceneManager::ActiveScene();
  switch (e.type) {
    case SDL_QUIT: eng::Application::Quit(); break;
    case SDL_APP_WILLENTERBACKGROUND:
      if (s) s->BroadcastApplicationPause(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      if (s) s->BroadcastApplicationPause(false);
      break;
    case SDL_WINDOWEVENT:
      if (!s) break;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) s->BroadcastApplicationFocus(true);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) s->BroadcastApplicationFocus(false);
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) s->BroadcastApplicationPause(true);
      if (e.window.event == SDL_WINDOWEVENT_RESTORED) s->BroadcastApplicationPause(false);
      break;
    default: break;
  }
}

// One frame of the window: events, the game's frame, the scene and its UI drawn, shown.
class WindowLoop {
 public:
  WindowLoop(eng::Window& window, eng::Renderer& renderer) : window_(window), renderer_(renderer) {}

  void Frame() {
    window_.PumpEvents([](const SDL_Event& e) {
      eng::Input::HandleEvent(e);
      HandleLifecycle(e);
    });
    int w = window_.DrawableWidth(), h = window_.DrawableHeight();
    eng::Input::SetWindowSize(w, h);
    // Mouse events come in window coordinates; the UI lays out in drawable pixels.
    if (window_.Width() > 0 && window_.Height() > 0)
      eng::Input::SetPointerScale(float(w) / float(window_.Width()), float(h) / float(window_.Height()));
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    GameLoop::Frame(dt);
    ApplyPointerCapture();
    Draw();
    renderer_.Present();
    fps_.FrameDone();
    SetScriptFps(float(fps_.Fps()));
    // Without vsync, pace to the target frame rate.
    if (!window_.Vsync() && eng::Application::targetFrameRate > 0) {
      auto budget = std::chrono::duration<float>(1.f / float(eng::Application::targetFrameRate));
      auto spent = Clock::now() - now;
      if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
  }

  /// Draws the current frame into the back buffer and writes it to a PNG without showing it:
  /// the picture is exactly what the window shows next.
  bool Screenshot(const std::string& path, std::string* error) {
    Draw();
    return renderer_.SavePng(path, error);
  }

 private:
  using Clock = std::chrono::steady_clock;
  // The system pointer follows the game's capture state: hidden with relative motion while
  // captured, shown and free otherwise.
  void ApplyPointerCapture() {
    bool captured = eng::Input::IsCursorCaptured();
    if (bool(SDL_GetRelativeMouseMode()) != captured) SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
  }
  void Draw() {
    int w = window_.DrawableWidth(), h = window_.DrawableHeight();
    renderer_.Resize(w, h);
    if (eng::Scene* s = eng::SceneManager::ActiveScene()) {
      renderer_.RenderFrame(*s);
      auto& ui = s->System<eng::ui::UiSystem>();
      ui.SetScreenSize({float(w), float(h)});
      renderer_.DrawUi(ui.BuildDrawList());
    }
  }

  eng::Window& window_;
  eng::Renderer& renderer_;
  Clock::time_point last_ = Clock::now();
  eng::FrameRateMeter fps_;
};

int RunWindowed(const AppOptions& o) {
  std::string error;
  eng::WindowDesc desc;
  desc.width = o.width;
  desc.height = o.height;
  auto window = eng::Window::Create(desc, &error);
  if (!window) {
    std::fprintf(stderr,
                 "physbox: cannot open a window: %s\n"
                 "physbox: no display available? Run with --headless (add --screenshot FILE to see a frame).\n",
                 error.c_str());
    return 1;
  }
  auto renderer = eng::Renderer::CreateForWindow(*window, &error);
  if (!renderer) {
    std::fprintf(stderr, "physbox: cannot draw in the window: %s\n", error.c_str());
    return 1;
  }
  GameOptions g;
  g.headless = false;
  g.seed = o.seed;
  g.userDir = o.userDir;
  GameLoop::Boot(g);
  eng::Audio::Init(eng::AudioBackend::Sdl);
  WindowLoop loop(*window, *renderer);
  if (!o.demo.empty() && !BuildDemo(o.demo)) {
    std::fprintf(stderr, "physbox: unknown demo '%s' (render or ui)\n", o.demo.c_str());
    return 2;
  }
  if (!o.map.empty() && !StartOnMapOption(o.map)) return 2;
  int status = 0;
  if (!o.script.empty()) {
    SetScriptScreenshotTaker([&loop](const std::string& path, std::string* err) { return loop.Screenshot(path, err); });
    ScriptRunner runner([&loop] { loop.Frame(); }, std::cout);
    status = runner.RunFile(o.script);
    SetScriptScreenshotTaker(nullptr);
  } else {
    while (!g_stop && !eng::Application::quitRequested) loop.Frame();
  }
  GameLoop::Shutdown();
  eng::Audio::Shutdown();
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
  if (opts->ads == "grant") AdsService::SetScriptedOutcome(AdsOutcome::Grant);
  if (opts->ads == "skip") AdsService::SetScriptedOutcome(AdsOutcome::Skip);
  if (opts->ads == "none") AdsService::SetScriptedOutcome(AdsOutcome::None);
  if (!opts->pictures.empty()) eng::SetPictureFolderOverride(opts->pictures);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  eng::Log::SetEcho(true, eng::LogLevel::Info);
  if (!opts->verbose) eng::Log::MuteEcho("state");
  // Scripted runs go in the window unless --headless; a lone --screenshot is always headless.
  if (opts->headless || (!opts->screenshot.empty() && opts->script.empty())) return RunHeadless(*opts);
  return RunWindowed(*opts);
}
