#pragma once
// What choosing a spawn-menu entry does (the spawn menu acts on it).
#include "engine/core/EnumTable.h"

// X11 headers (pulled in by some EGL headers) define None as a macro; game code never needs it.
#ifdef None
#undef None
#endif

#define PB_SPAWN_ITEM_SPECIALIZES(X) \
  X(Spawnable, 0)                    /* the spawn gun will place the entry's template */ \
  X(ToolGun, 1)                      /* a syringe: the tool gun fires it */ \
  X(FlameThrower, 2)                 \
  X(WaterGun, 3)                     \
  X(Nextbot, 4)                      /* spawn gun plus the nextbot's face */ \
  X(PortalGun, 5)                    \
  X(ImageUpload, 6)                  /* opens the uploaded-pictures screen */ \
  X(None, 7)                         /* nothing (custom-nextbot entries act on their own) */ \
  X(BalloonGun, 8)                   \
  X(WormThumper, 9)
PB_ENUM(SpawnItemSpecialize, PB_SPAWN_ITEM_SPECIALIZES)
