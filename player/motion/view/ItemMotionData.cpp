/*
 * Selects an item's curve pair by target and aiming state, and builds the default curves that
 * ItemMotion's initialisers copy into its fields. The selectors return references into the
 * ItemMotion, so the result must not outlive it.
 */
#include "player/motion/view/ItemMotionData.h"

const MotionCurvePair& ItemMotion::Leaning(MotionType type, bool aimingNow) const {
  if (type == MotionType::Camera) return aimingNow ? leaningCameraAiming : leaningCamera;
  return aimingNow ? leaningItemAiming : leaningItem;
}

const MotionCurvePair& ItemMotion::RecoilCurves(MotionType type, bool aimingNow) const {
  if (type == MotionType::Camera) return aimingNow ? recoilCameraAiming : recoilCamera;
  return aimingNow ? recoilItemAiming : recoilItem;
}

// The scale multiplies the end keys, so Lean(0.5) at input 1 gives x 0.04 and a roll of -6
// degrees.
MotionCurvePair ItemMotion::Lean(float s) {
  MotionCurvePair p;
  p.location.keys = {{-1, eng::Vec3(-0.08f, -0.02f, 0) * s}, {0, eng::Vec3(0)}, {1, eng::Vec3(0.08f, -0.02f, 0) * s}};
  p.rotation.keys = {{-1, eng::Vec3(0, 0, 12) * s}, {0, eng::Vec3(0)}, {1, eng::Vec3(0, 0, -12) * s}};
  return p;
}

MotionCurvePair ItemMotion::LeanCamera(float s) {
  MotionCurvePair p;
  p.location.keys = {{-1, eng::Vec3(-0.35f, -0.05f, 0) * s}, {0, eng::Vec3(0)}, {1, eng::Vec3(0.35f, -0.05f, 0) * s}};
  p.rotation.keys = {{-1, eng::Vec3(0, 0, 10) * s}, {0, eng::Vec3(0)}, {1, eng::Vec3(0, 0, -10) * s}};
  return p;
}

MotionCurvePair ItemMotion::Recoil(float s) {
  // Kick back and up over the first shots of a burst, then level off.
  MotionCurvePair p;
  // The key time is a shot count. Three shots lie 0.4 of the way from key 1 to key 6, so at scale
  // 1 z is -0.048; beyond six shots the last key holds.
  p.location.keys = {{0, eng::Vec3(0)}, {1, eng::Vec3(0, 0.005f, -0.04f) * s}, {6, eng::Vec3(0, 0.01f, -0.06f) * s}};
  p.rotation.keys = {{0, eng::Vec3(0)}, {1, eng::Vec3(-4, 0.5f, 0) * s}, {6, eng::Vec3(-7, 1, 0) * s}};
  return p;
}

MotionCurvePair ItemMotion::RecoilCamera() {
  MotionCurvePair p;
  // The location curve stays without keys and therefore reads zero, so the default camera recoil
  // only rotates.
  p.rotation.keys = {{0, eng::Vec3(0)}, {1, eng::Vec3(-0.8f, 0, 0)}, {10, eng::Vec3(-2.5f, 0.3f, 0)}};
  return p;
}

MotionCurvePair ItemMotion::Sway(eng::Vec3 location, eng::Vec3 rotation) {
  MotionCurvePair p;
  p.location.keys = {{-1, -location}, {0, eng::Vec3(0)}, {1, location}};
  p.rotation.keys = {{-1, -rotation}, {0, eng::Vec3(0)}, {1, rotation}};
  return p;
}
