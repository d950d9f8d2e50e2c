#pragma once
// Internal helpers of the navigation module shared by its .cpp files (not for other modules).
#include <DetourNavMesh.h>
#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshData.h"

namespace eng::navdetail {

/// Fills a Detour filter with the areas of areaMask and the registry's area costs.
void FillFilter(dtQueryFilter& filter, uint32_t areaMask);

/// The nearest mesh point within maxDistance (straight line) of point; false when none.
bool FindNearest(const NavMeshData& data, const Vec3& point, float maxDistance, const dtQueryFilter& filter,
                 dtPolyRef* ref, Vec3* nearest);

}  // namespace eng::navdetail
