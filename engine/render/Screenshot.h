#pragma once
// Headless pictures: renders a scene (and optionally the UI over it) off-screen through EGL
// and writes a PNG. Used by the game's --screenshot mode and by tests.
#include <string>

#include "engine/core/Image.h"
#include "engine/core/Scene.h"
#include "engine/ui/DrawList.h"

namespace eng {
class Camera;

/// Renders scene from its cameras at width x height (plus ui when given) with a shared
/// off-screen renderer made on first use, and writes the picture to pngPath. False with a
/// message in *error (and the log) when no off-screen context exists or the file cannot be
/// written.
bool RenderScreenshot(Scene& scene, const ui::DrawList* ui, int width, int height, const std::string& pngPath,
                      std::string* error = nullptr);
/// Renders one camera (no UI) into a width x height picture: through the game's renderer when
/// it draws for real, else through the shared off-screen renderer. False with a message when
/// no GL context can be had (headless machines without EGL); `out` is then left empty.
bool CaptureCamera(Camera& camera, int width, int height, Image& out, std::string* error = nullptr);
/// Frees the shared off-screen renderer (before the process ends, or to reclaim memory).
void ReleaseScreenshotRenderer();

}  // namespace eng
