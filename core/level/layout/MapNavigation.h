#pragma once
// A map's navigation data, built from its layout: walkable primitives are surfaces, other solid
// ones block.
#include <memory>
#include <string>

#include "core/level/layout/MapLayout.h"
#include "engine/nav/NavMeshData.h"

/// The layout's navigation data; nullptr with *error set when the build fails.
std::shared_ptr<eng::NavMeshData> BuildMapNavigation(const MapLayout& layout, std::string* error);
