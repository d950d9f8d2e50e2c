#pragma once
// The procedural clips: each is a pure function of normalized time (0 to 1 over its length)
// that writes bone rotations and offsets relative to the rig's rest pose. States of authored
// controllers name their clip; there are no key-framed assets.
//
// Clip names are "<Rig>.<Motion>": Humanoid.*, Quadruped.*, Arms.*, Vehicle.*, plus "None",
// which writes nothing (an empty state of an overlay layer). Rig bone names are in Rigs.h.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Pose.h"

namespace eng {

/// One procedural motion.
struct ProceduralClip {
  std::string name;
  float length = 1;                                    ///< seconds at speed 1
  bool loop = true;                                    ///< the clip's natural wrap mode (a state may override it)
  std::vector<BoneId> bones;                           ///< every bone the clip may write
  void (*sample)(float t, PoseWriter& out) = nullptr;  ///< t in [0, 1]
};

class ClipLibrary {
 public:
  /// The clip of that name, or nullptr. The library lives for the whole run, so the pointer
  /// stays valid.
  static const ProceduralClip* Find(std::string_view name);
  /// Every clip, in registration order.
  static const std::vector<ProceduralClip>& All();
  /// Samples `clip` at normalized time t (clamped to [0, 1]) into `out` (cleared first).
  static void Sample(const ProceduralClip& clip, float t, Pose& out);

  // Registration of the built-in clip families (called once, when the library is first used).
  static void RegisterHumanoid(std::vector<ProceduralClip>& out);
  static void RegisterQuadruped(std::vector<ProceduralClip>& out);
  static void RegisterArms(std::vector<ProceduralClip>& out);
  static void RegisterVehicle(std::vector<ProceduralClip>& out);
};

}  // namespace eng
