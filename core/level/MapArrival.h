#pragma once
// Starting straight on a map (the game binary's --map and tests), as if it had been chosen from
// the map selection and the loading screen had just closed.
#include "core/level/MapType.h"

namespace MapArrival {
/// Selects the body, sets the sky, loads the map at its spawn point and closes the loading
/// screen for it (which sets state, light, HUD and special gun). A map that cannot be loaded is
/// refused (false) and the game stays where it was.
bool StartOnMap(MapType type);
}  // namespace MapArrival
