#pragma once
// How one held item sits and moves in view: its offsets per stance, while lowered and during
// actions, and the curves of its leaning, recoil and sway, for the camera and for the item.
// ItemMotionData carries one on the weapon's object; a weapon without it takes the defaults.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "player/motion/view/MotionCurve.h"
#include "player/motion/view/MotionType.h"

/// A location offset (units) and a rotation offset (Euler degrees).
struct ViewOffset {
  eng::Vec3 location{0};
  eng::Vec3 rotation{0};
};

struct ItemMotion {
  /// Where the item sits by stance (relative to its rest place in front of the camera).
  ViewOffset standing{};
  ViewOffset running{{0.06f, -0.05f, -0.04f}, {8, -18, 6}};
  ViewOffset aiming{{-0.12f, 0.03f, 0.02f}, {0, 0, 0}};
  ViewOffset crouching{{-0.02f, -0.03f, 0}, {0, 0, -6}};
  /// Added, weighted by the animator's "Alpha Action Offset", during actions (reload, inspect).
  ViewOffset action{{0, -0.03f, 0}, {-4, 0, 4}};
  /// While the weapon is lowered near a wall.
  ViewOffset lowered{{0.02f, -0.12f, -0.05f}, {25, -10, 0}};

  /// Leaning at the animator's "Leaning Input" (−1 … 1), not aiming and aiming.
  MotionCurvePair leaningItem = Lean(1), leaningItemAiming = Lean(0.5f);
  MotionCurvePair leaningCamera = LeanCamera(1), leaningCameraAiming = LeanCamera(0.5f);
  /// Recoil at the number of shots of the current burst, standing and aiming, for each target.
  MotionCurvePair recoilItem = Recoil(1), recoilItemAiming = Recoil(0.4f);
  MotionCurvePair recoilCamera = RecoilCamera(), recoilCameraAiming = RecoilCamera();
  float recoilMultiplierStanding = 1, recoilMultiplierAiming = 1;
  /// Sway from the look and the movement inputs (−1 … 1 on each axis).
  MotionCurvePair swayHorizontal = Sway(eng::Vec3(-0.02f, 0, 0), eng::Vec3(0, -3, -4));
  MotionCurvePair swayVertical = Sway(eng::Vec3(0, -0.015f, 0), eng::Vec3(3, 0, 0));

  /// The pair for `type`, aiming or not.
  const MotionCurvePair& Leaning(MotionType type, bool aimingNow) const;
  const MotionCurvePair& RecoilCurves(MotionType type, bool aimingNow) const;

  static MotionCurvePair Lean(float scale);
  static MotionCurvePair LeanCamera(float scale);
  static MotionCurvePair Recoil(float scale);
  static MotionCurvePair RecoilCamera();
  static MotionCurvePair Sway(eng::Vec3 location, eng::Vec3 rotation);
};

class ItemMotionData : public eng::Component {
 public:
  ItemMotion motion;
};
