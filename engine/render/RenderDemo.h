#pragma once
// A showcase scene of what the renderer draws: every primitive, merged low-poly models, a
// textured material, the gradient sky with swatches of the other two skies, a nextbot-style
// face billboard, a particle burst and a beam line, under warm sunlight with shadows and fog.
// `physbox --demo render --screenshot out.png` shows it.
#include "engine/core/Image.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSettings.h"

namespace eng {

/// Fills an empty scene with the showcase (camera, sun, ground, props, effects).
void BuildRenderDemo(Scene& scene);

/// A picture of a sky gradient as seen looking at the horizon (for swatches and icons).
Image MakeSkySwatch(const SkyGradient& sky, int width, int height);

}  // namespace eng
