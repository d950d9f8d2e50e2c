#pragma once
// What an animator reports about the state playing on a layer.
#include <string_view>

#include "engine/anim/AnimatorHash.h"

namespace eng {

struct AnimatorStateInfo {
  int nameHash = 0;  ///< AnimatorNameHash of the state's name (0 when nothing plays)
  int tagHash = 0;   ///< hash of its tag ("" hashes too)
  /// Time in the state as a fraction of its length: the integer part counts completed loops,
  /// and it keeps growing past 1 for a state that does not loop (its pose holds the end).
  float normalizedTime = 0;
  float length = 0;           ///< seconds one pass takes at the state's current speed
  float speed = 1;            ///< the state's authored speed
  float speedMultiplier = 1;  ///< its speed parameter's value (1 without one)
  bool loop = false;
  bool valid = false;  ///< false when the layer or controller is missing

  /// True when the state's name is `name`.
  bool IsName(std::string_view name) const { return valid && nameHash == AnimatorNameHash(name); }
  /// True when the state's tag is `tag`.
  bool IsTag(std::string_view tag) const { return valid && tagHash == AnimatorNameHash(tag); }
};

}  // namespace eng
