#pragma once
// A map's navigation data, built from its layout: walkable primitives are surfaces, other solid
// ones block.
#include <memory>
#include <string>

#include "core/level/layout/MapLayout.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshData.h"

/// The geometry navigation is built from.
eng::NavGeometry MapNavGeometry(const MapLayout& layout);
/// The build settings for the layout's size.
eng::NavBuildSettings MapNavSettings(const MapLayout& layout);
/// Builds the layout's navigation data (no cache); nullptr with *error set when the build fails.
std::shared_ptr<eng::NavMeshData> BuildMapNavigation(const MapLayout& layout, std::string* error);
