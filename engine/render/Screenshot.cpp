/*
 * Turns a scene or a single camera into pixels without a window. Both entry points can use one
 * off-screen renderer, kept in a function-local static and built on first need. Camera captures
 * prefer the active renderer and fall back to the shared one when that is absent or null. Scene
 * screenshots resize it, draw, add the optional UI and write the PNG; failures return false with a
 * message.
 */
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

namespace {
// The shared off-screen renderer, made on first use at the given size.
Renderer* SharedOffscreen(int width, int height, std::string* error) {
  std::unique_ptr<Renderer>& r = Shared();
  if (!r) {
    Renderer* previous = Renderer::Active();
    std::string err;
    r = Renderer::CreateOffscreen(width, height, &err);
    if (previous) previous->MakeActive();  // captures keep going through the game's renderer
    // A failed creation leaves the static pointer null, so the next call tries again.
    if (!r) {
      if (error) *error = err;
      return nullptr;
    }
  }
  return r.get();
}
}  // namespace

bool CaptureCamera(Camera& camera, int width, int height, Image& out, std::string* error) {
  out = Image();
  Renderer* r = Renderer::Active();
  if (!r || r->IsNull()) r = SharedOffscreen(width, height, error);
  if (!r) return false;
  if (!r->Capture(camera, width, height, out) || out.Empty()) {
    if (error) *error = "could not read the picture back";
    out = Image();
    return false;
  }
  return true;
}

bool RenderScreenshot(Scene& scene, const ui::DrawList* ui, int width, int height, const std::string& pngPath,
                      std::string* error) {
  std::string err;
  Renderer* r = SharedOffscreen(width, height, &err);
  if (!r) {
    if (error) *error = "screenshot: " + err;
    Log::Error("screenshot: " + err);
    return false;
  }
  // The shared renderer may still have an earlier call's size, so it is set before drawing.
  r->Resize(width, height);
  r->RenderFrame(scene);
  if (ui) r->DrawUi(*ui);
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
