// Scripted pictures: `screenshot FILE` renders the current frame off-screen to a PNG, and the
// `fps` query reports the frame rate the binary measured (see SetScriptFps).
#include "core/script/ScriptRunner.h"
#include "core/script/ScriptCommands.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UiSystem.h"

namespace {
int g_width = 1280, g_height = 720;
float g_fps = 0.f;
std::function<bool(const std::string&, std::string*)> g_taker;
}  // namespace

void SetScriptScreenshotTaker(std::function<bool(const std::string&, std::string*)> take) { g_taker = std::move(take); }

void SetScriptScreenshotSize(int width, int height) {
  g_width = width;
  g_height = height;
}

void SetScriptFps(float fps) { g_fps = fps; }

/// Renders the active scene with its UI to a PNG at the scripted-run size.
bool RenderActiveSceneTo(const std::string& path, std::string* error) {
  eng::Scene* scene = eng::SceneManager::ActiveScene();
  if (!scene) {
    *error = "no scene to render";
    return false;
  }
  auto& ui = scene->System<eng::ui::UiSystem>();
  ui.SetScreenSize({float(g_width), float(g_height)});
  const eng::ui::DrawList& list = ui.BuildDrawList();
  return eng::RenderScreenshot(*scene, &list, g_width, g_height, path, error);
}

void RegisterRenderScriptCommands() {
  ScriptRunner::RegisterCommand("screenshot", [](ScriptRunner&, const ScriptRunner::Args& a) {
    if (a.size() != 1) return ScriptStatus::Error("screenshot takes a file name");
    std::string error;
    bool ok = g_taker ? g_taker(a[0], &error) : RenderActiveSceneTo(a[0], &error);
    if (!ok) return ScriptStatus::Fail("screenshot failed: " + error);
    return ScriptStatus::Ok();
  });
  ScriptRunner::RegisterQuery("fps", 0, [](const ScriptRunner::Args&) -> std::optional<std::string> {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", g_fps);
    return std::string(buf);
  });
}
