// Procedural motions of the first-person arms (rig in Rigs.h). ArmsRoot carries the whole
// view model: a negative X rotation lifts the muzzle, a positive one lowers it; offsets are in
// the camera's frame (+Z away from the eye).
#include "engine/anim/ClipLibrary.h"
#include "engine/anim/ClipMath.h"
#include "engine/anim/Rigs.h"

namespace eng {
namespace {
using namespace clip;

struct A {
  BoneId root, armL, handL, armR, handR, weapon;
};
const A& B() {
  static const A a{BoneIds::Id(rig::kArmsRoot), BoneIds::Id(rig::kArmL),  BoneIds::Id(rig::kHandL),
                   BoneIds::Id(rig::kArmR),     BoneIds::Id(rig::kHandR), BoneIds::Id(rig::kWeapon)};
  return a;
}

// The view model lowered out of sight (holstered); f = 0 at rest, 1 fully lowered.
void Lowered(PoseWriter& w, float f) {
  const A& b = B();
  w.Offset(b.root, {0.05f * f, -0.35f * f, -0.1f * f});
  w.Euler(b.root, {40 * f, -15 * f, 10 * f});
}
void Idle(float t, PoseWriter& w) {
  const A& b = B();
  w.Offset(b.root, {0, 0.003f * Wave(t), 0});
  w.Euler(b.root, {0.4f * Wave(t, 0.25f), 0, 0.3f * Wave(t, 0.1f)});
}
void Run(float t, PoseWriter& w) {
  // Weapon canted and tucked, bobbing twice per stride.
  const A& b = B();
  w.Offset(b.root, {0.02f * Wave(t), -0.03f + 0.015f * Wave(2 * t), -0.02f});
  w.Euler(b.root, {12 + 2 * Wave(2 * t), -25, 15 + 3 * Wave(t)});
}
void Fire(float t, PoseWriter& w) {
  const A& b = B();
  const float k = Kick(t, 0.1f);
  w.Offset(b.root, {0, 0.004f * k, -0.045f * k});
  w.Euler(b.root, {-5 * k, 0.6f * k, 0});
  w.Offset(b.weapon, {0, 0, -0.015f * k});
}
void FireEmpty(float t, PoseWriter& w) {
  const A& b = B();
  const float k = Kick(t, 0.2f);
  w.Offset(b.weapon, {0, 0, -0.004f * k});
  w.Euler(b.handR, {-1.5f * k, 0, 0});
}
// Magazine swap: tilt the gun, the left hand drops to the belt and comes back.
void Magazine(float t, PoseWriter& w, float tilt) {
  const A& b = B();
  const float tip = Window(t, 0, 0.12f) * (1 - Window(t, 0.85f, 1));
  const float drop = Bump(t, 0.15f, 0.35f, 0.6f);
  w.Euler(b.root, {-6 * tip, 10 * tip, -tilt * tip});
  w.Offset(b.root, {0, -0.03f * tip, 0});
  w.Offset(b.handL, {-0.05f * drop, -0.25f * drop, -0.1f * drop});
  w.Euler(b.armL, {40 * drop, 0, 0});
}
void Reload(float t, PoseWriter& w) { Magazine(t, w, 25); }
void ReloadEmpty(float t, PoseWriter& w) {
  Magazine(Clamp01(t / 0.8f), w, 25);
  // Then the left hand racks the slide.
  const A& b = B();
  const float rack = Bump(t, 0.78f, 0.86f, 0.95f);
  w.Offset(b.handL, {0.06f * rack, 0.08f * rack, -0.06f * rack});
  w.Offset(b.weapon, {0, 0, -0.01f * rack});
}
void ReloadOpen(float t, PoseWriter& w) {
  const A& b = B();
  const float f = Window(t, 0, 1);
  w.Euler(b.root, {-10 * f, 20 * f, -30 * f});
  w.Offset(b.root, {0, -0.02f * f, 0});
}
void ReloadInsert(float t, PoseWriter& w) {
  ReloadOpen(1, w);
  const A& b = B();
  const float push = Bump(t, 0, 0.5f, 1);
  w.Offset(b.handL, {0.02f, -0.06f + 0.06f * push, 0.05f * push});
}
void ReloadClose(float t, PoseWriter& w) { ReloadOpen(1 - t, w); }
void Holster(float t, PoseWriter& w) { Lowered(w, Smooth(t)); }
void Holstered(float, PoseWriter& w) { Lowered(w, 1); }
void Unholster(float t, PoseWriter& w) { Lowered(w, 1 - Smooth(t)); }
void Inspect(float t, PoseWriter& w) {
  // Turn the gun to show its left side, then its top, then back.
  const A& b = B();
  const float side = Bump(t, 0.05f, 0.3f, 0.55f), top = Bump(t, 0.45f, 0.7f, 0.95f);
  w.Euler(b.root, {-20 * top, -35 * side, 45 * side - 20 * top});
  w.Offset(b.root, {-0.05f * side, 0.03f * (side + top), 0.02f * top});
}
void Throw(float t, PoseWriter& w) {
  // The weapon dips away to the right while the left arm winds back and throws.
  const A& b = B();
  const float dip = Window(t, 0, 0.15f) * (1 - Window(t, 0.8f, 1));
  const float wind = Bump(t, 0.1f, 0.4f, 0.55f), release = Bump(t, 0.45f, 0.6f, 0.9f);
  w.Offset(b.armR, {0.05f * dip, -0.15f * dip, 0});
  w.Euler(b.armR, {30 * dip, 0, 0});
  w.Offset(b.armL, {-0.05f * wind, 0.15f * wind + 0.1f * release, -0.2f * wind + 0.25f * release});
  w.Euler(b.armL, {-60 * wind - 20 * release, 0, 0});
}
void Knife(float t, PoseWriter& w) {
  // The weapon dips down; the left hand stabs forward.
  const A& b = B();
  const float dip = Window(t, 0, 0.12f) * (1 - Window(t, 0.8f, 1));
  const float stab = Bump(t, 0.2f, 0.4f, 0.75f);
  w.Offset(b.armR, {0.04f * dip, -0.12f * dip, 0});
  w.Euler(b.armR, {25 * dip, 0, 0});
  w.Offset(b.armL, {0.06f * stab, 0.05f * stab, 0.25f * stab});
  w.Euler(b.armL, {-15 * stab, 20 * stab, 0});
}
void Bolt(float t, PoseWriter& w) {
  const A& b = B();
  const float f = Bump(t, 0.1f, 0.45f, 0.85f);
  w.Euler(b.root, {-4 * f, 0, -10 * f});
  w.Offset(b.handL, {0.08f * f, 0.06f * f, -0.1f * f});
}
}  // namespace

void ClipLibrary::RegisterArms(std::vector<ProceduralClip>& out) {
  const A& b = B();
  const std::vector<BoneId> all{b.root, b.armL, b.handL, b.armR, b.handR, b.weapon};
  out.push_back({"Arms.Idle", 3.0f, true, all, &Idle});
  out.push_back({"Arms.Run", 0.7f, true, all, &Run});
  out.push_back({"Arms.Fire", 0.2f, false, all, &Fire});
  out.push_back({"Arms.FireEmpty", 0.15f, false, all, &FireEmpty});
  out.push_back({"Arms.Reload", 2.0f, false, all, &Reload});
  out.push_back({"Arms.ReloadEmpty", 2.5f, false, all, &ReloadEmpty});
  out.push_back({"Arms.ReloadOpen", 0.5f, false, all, &ReloadOpen});
  out.push_back({"Arms.ReloadInsert", 0.6f, true, all, &ReloadInsert});
  out.push_back({"Arms.ReloadClose", 0.5f, false, all, &ReloadClose});
  out.push_back({"Arms.Holster", 0.4f, false, all, &Holster});
  out.push_back({"Arms.Holstered", 1.0f, true, all, &Holstered});
  out.push_back({"Arms.Unholster", 0.45f, false, all, &Unholster});
  out.push_back({"Arms.Inspect", 2.5f, false, all, &Inspect});
  out.push_back({"Arms.Throw", 1.0f, false, all, &Throw});
  out.push_back({"Arms.Knife", 0.8f, false, all, &Knife});
  out.push_back({"Arms.Bolt", 0.9f, false, all, &Bolt});
}

}  // namespace eng
