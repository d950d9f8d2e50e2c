#pragma once
// Headless pictures: renders a scene (and optionally the UI over it) off-screen through EGL
// and writes a PNG. Used by the game's --screenshot mode and by tests.
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/DrawList.h"

namespace eng {

/// Renders scene from its cameras at width x height (plus ui when given) with a shared
/// off-screen renderer made on first use, and writes the picture to pngPath. False with a
/// message in *error (and the log) when no off-screen context exists or the file cannot be
/// written.
bool RenderScreenshot(Scene& scene, const ui::DrawList* ui, int width, int height, const std::string& pngPath,
                      std::string* error = nullptr);
/// Frees the shared off-screen renderer (before the process ends, or to reclaim memory).
void ReleaseScreenshotRenderer();

}  // namespace eng
