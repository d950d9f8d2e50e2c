#include "engine/render/Screenshot.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {
std::unique_ptr<Renderer>& Shared() {
  static std::unique_ptr<Renderer> r;
  return r;
}
}  // namespace

bool RenderScreenshot(Scene& scene, const ui::DrawList* ui, int width, int height, const std::string& pngPath,
                      std::string* error) {
  std::unique_ptr<Renderer>& r = Shared();
  if (!r) {
    Renderer* previous = Renderer::Active();
    std::string err;
    r = Renderer::CreateOffscreen(width, height, &err);
    if (previous) previous->MakeActive();  // captures keep going through the game's renderer
    if (!r) {
      if (error) *error = "screenshot: " + err;
      Log::Error("screenshot: " + err);
      return false;
    }
  }
  r->Resize(width, height);
  r->RenderFrame(scene);
  if (ui) r->DrawUi(*ui);
  std::string err;
  if (!r->SavePng(pngPath, &err)) {
    if (error) *error = "screenshot: " + err;
    Log::Error("screenshot: " + err);
    return false;
  }
  Log::Info("screenshot: wrote " + pngPath + " (" + std::to_string(width) + "x" + std::to_string(height) + ", " +
            std::to_string(r->DrawCalls()) + " draw calls)");
  return true;
}

void ReleaseScreenshotRenderer() { Shared().reset(); }

}  // namespace eng
