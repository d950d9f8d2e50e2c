#pragma once
// The spawn gun's first item, before any spawn-menu choice.
#include "engine/core/Template.h"

/// Posts OnChangeSpawnItem with the template of catalogue entry 1 (the game manager calls it on
/// its first frame). Returns the template posted; null, with nothing posted, when the entry or
/// its template is missing.
const eng::Template* PostInitialSpawnItem();
