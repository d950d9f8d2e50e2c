#pragma once
// A top-down plan of a map for looking at authored content: each pixel shows the highest visible
// primitive under it in its own colour, darker the taller it stands above the spawn height;
// spawn points are drawn as red squares with a heading tick, markers as small dots.
#include <string>

#include "core/level/layout/MapLayout.h"
#include "engine/core/Image.h"

/// The colour of the plan where nothing stands.
inline constexpr eng::Color kPlanBackground{0.08f, 0.08f, 0.1f, 1};

/// A square picture `pixels` wide covering the bounds' XZ extent (+Z up the picture, +X right).
/// Primitives tagged "Ceiling" are left out so that indoor maps show their floor plan.
eng::Image RenderTopDown(const MapLayout& layout, int pixels);

/// Writes the picture as a binary PPM (P6, alpha dropped); false when the file cannot be written.
bool WritePpm(const eng::Image& image, const std::string& path);
