#pragma once
// What arriving on a map sets, as the loading screen does when it closes: the game state, the
// directional light (per map), and the sky.
#include "core/level/MapType.h"

namespace MapArrival {
/// Sets the state, light and sky for a map that has just been loaded.
void Apply(MapType type);
/// Starts straight on a map, as if chosen from map selection with the loading screen already
/// closed: selects the body, loads the map at its spawn point and applies the arrival. A map
/// that cannot be loaded is refused (false) and the game stays where it was.
bool StartOnMap(MapType type);
}  // namespace MapArrival
