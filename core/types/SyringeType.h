#pragma once
// The ten syringe effects a tool-gun dart carries. Stored as a 32-bit integer; the catalogue's
// syringe entries (spawn item types 12-21) carry these labels as their names.
#include "engine/core/EnumTable.h"

#define PB_SYRINGE_TYPES(X) \
  X(ScaleMax, 0)            /* grow one step */ \
  X(ScaleMin, 1)            /* shrink one step */ \
  X(Virus, 2)               /* change party */ \
  X(Death, 3)               /* die at once */ \
  X(Resurrection, 4)        /* revive */ \
  X(Immortality, 5)         /* ignore all damage from now on */ \
  X(x5, 6)                  /* four copies appear beside the target */ \
  X(Remover, 7)             /* removed from the world */ \
  X(Glue, 8)                /* no effect */ \
  X(Zombie, 9)              /* an animal turns into its zombie */
PB_ENUM(SyringeType, PB_SYRINGE_TYPES)
static_assert(eng::EnumCount<SyringeType>() == 10);
