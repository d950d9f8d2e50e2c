#pragma once
// Area types of the navigation mesh. Every polygon carries one area (0..15) and the flag bit
// 1 << area (Detour's polygon flags are 16 bits), so an area mask selects areas and no polygon ever has zero flags (a polygon with
// zero flags would be rejected by every query).
#include <cstdint>

namespace eng {

/// The plain walkable surface.
inline constexpr int kNavAreaWalkable = 0;
/// Marks a volume as not walkable: no polygon is made there.
inline constexpr int kNavAreaNotWalkable = 1;
/// Areas 2..kNavAreaCount-1 are free for the game (mud, water…), with costs set on NavMesh.
inline constexpr int kNavAreaCount = 16;
/// Mask of every area.
inline constexpr uint32_t kNavAllAreas = 0xffffu;

}  // namespace eng
