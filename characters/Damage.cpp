#include "characters/Damage.h"

#include "core/util/RoundToInt.h"

namespace Damage {

// Damage rounds like everything else in the game.
int FromFloat(double value) { return RoundToInt(value); }

}  // namespace Damage
