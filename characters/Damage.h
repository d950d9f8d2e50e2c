#pragma once
// The one conversion of a computed damage figure into the whole hit points every TakeDamage
// receives: round to the nearest integer with halves to the even neighbour, so 2.5 deals 2 and
// 3.5 deals 4. Faulty figures never wrap around: NaN deals nothing, and values beyond the
// 32-bit range (infinities included) saturate to its ends.
namespace Damage {

/// The damage a float figure deals (see above).
int FromFloat(double value);

}  // namespace Damage
