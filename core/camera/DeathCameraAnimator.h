#pragma once
// The death camera's two animations, played on its transform by trigger name: "NormalDeath"
// (the view drops to the ground and rolls onto its side) and "CauldronDeath" (the view sinks
// and tilts up, as if falling into the pot).
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class DeathCameraAnimator : public eng::Component {
 public:
  static constexpr const char* kNormalDeath = "NormalDeath";
  static constexpr const char* kCauldronDeath = "CauldronDeath";
  /// Seconds each animation takes.
  float duration = 1.2f;

  /// Plays the animation of that trigger from the camera's current placement; unknown names
  /// are ignored with a warning.
  void SetTrigger(std::string_view name);
  /// Stops the animation of that trigger if it is playing (the placement stays).
  void ResetTrigger(std::string_view name);
  /// The trigger playing, or "".
  std::string_view Playing() const { return playing_; }

 private:
  eng::Routine Play(eng::Vec3 drop, eng::Vec3 turn);
  eng::RoutineHandle routine_;
  std::string_view playing_;
};
