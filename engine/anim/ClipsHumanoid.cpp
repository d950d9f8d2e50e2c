// Procedural motions of the low-poly humanoid (rig in Rigs.h). Rotations are Euler degrees
// relative to the rest pose: a negative X rotation swings a hanging limb forward, a negative X
// rotation of the hips tips the body backwards.
#include "engine/anim/ClipLibrary.h"
#include "engine/anim/ClipMath.h"
#include "engine/anim/Rigs.h"

namespace eng {
namespace {
using namespace clip;

struct H {
  BoneId hips, spine, head, armL, foreL, armR, foreR, legL, shinL, legR, shinR;
};
const H& B() {
  static const H h{BoneIds::Id(rig::kHips),     BoneIds::Id(rig::kSpine),    BoneIds::Id(rig::kHead),
                   BoneIds::Id(rig::kArmL),     BoneIds::Id(rig::kForearmL), BoneIds::Id(rig::kArmR),
                   BoneIds::Id(rig::kForearmR), BoneIds::Id(rig::kLegL),     BoneIds::Id(rig::kShinL),
                   BoneIds::Id(rig::kLegR),     BoneIds::Id(rig::kShinR)};
  return h;
}
std::vector<BoneId> AllBones() {
  const H& b = B();
  return {b.hips, b.spine, b.head, b.armL, b.foreL, b.armR, b.foreR, b.legL, b.shinL, b.legR, b.shinR};
}

// A gait cycle: legs and arms swing in opposition, knees bend on the back swing, the hips bob
// twice per cycle.
void Gait(float t, PoseWriter& w, float legSwing, float armSwing, float bob, float lean) {
  const H& b = B();
  const float s = Wave(t);
  w.Euler(b.legL, {-legSwing * s, 0, 0});
  w.Euler(b.legR, {legSwing * s, 0, 0});
  w.Euler(b.shinL, {legSwing * 0.9f * std::max(0.f, Wave(t, 0.25f)), 0, 0});
  w.Euler(b.shinR, {legSwing * 0.9f * std::max(0.f, Wave(t, 0.75f)), 0, 0});
  w.Euler(b.armL, {armSwing * s, 0, -4});
  w.Euler(b.armR, {-armSwing * s, 0, 4});
  w.Euler(b.foreL, {-armSwing * 0.6f, 0, 0});
  w.Euler(b.foreR, {-armSwing * 0.6f, 0, 0});
  w.Offset(b.hips, {0, -bob * (0.5f + 0.5f * Wave(2 * t, 0.25f)), 0});
  w.Euler(b.spine, {lean, 6 * s * armSwing / 40, 0});
  w.Euler(b.head, {-lean * 0.6f, 0, 0});
}

void Idle(float t, PoseWriter& w) {
  const H& b = B();
  const float breath = Wave(t);
  w.Euler(b.spine, {1.5f * breath, 0, 0});
  w.Euler(b.head, {-1.f * breath, 2 * Wave(t, 0.2f), 0});
  w.Euler(b.armL, {0, 0, -5 - 1.5f * breath});
  w.Euler(b.armR, {0, 0, 5 + 1.5f * breath});
  w.Offset(b.hips, {0, -0.01f * (0.5f + 0.5f * breath), 0});
}
void Walk(float t, PoseWriter& w) { Gait(t, w, 28, 22, 0.03f, 3); }
void Run(float t, PoseWriter& w) {
  Gait(t, w, 50, 45, 0.07f, 12);
  const H& b = B();
  w.Euler(b.foreL, {-80, 0, 0});
  w.Euler(b.foreR, {-80, 0, 0});
}
void Crouch(float t, PoseWriter& w) {
  const H& b = B();
  w.Offset(b.hips, {0, -0.35f - 0.01f * Wave(t), 0});
  w.Euler(b.legL, {-70, 0, 0});
  w.Euler(b.legR, {-70, 0, 0});
  w.Euler(b.shinL, {110, 0, 0});
  w.Euler(b.shinR, {110, 0, 0});
  w.Euler(b.spine, {25, 0, 0});
  w.Euler(b.head, {-20, 0, 0});
  w.Euler(b.armL, {-30, 0, -8});
  w.Euler(b.armR, {-30, 0, 8});
}
// Guard stance shared by the strikes: fists up, one foot forward.
void Guard(PoseWriter& w, float bounce) {
  const H& b = B();
  w.Euler(b.armL, {-60, 0, -10});
  w.Euler(b.foreL, {-80, 0, 0});
  w.Euler(b.armR, {-50, 0, 10});
  w.Euler(b.foreR, {-90, 0, 0});
  w.Euler(b.legL, {-15, 0, 0});
  w.Euler(b.legR, {12, 0, 0});
  w.Euler(b.spine, {6, -10, 0});
  w.Offset(b.hips, {0, -0.04f - 0.02f * bounce, 0});
}
void Fight(float t, PoseWriter& w) {
  Guard(w, 0.5f + 0.5f * Wave(2 * t));
  // A right jab in the middle of each cycle, so a looped fight state keeps swinging.
  const H& b = B();
  const float jab = Bump(t, 0.4f, 0.5f, 0.7f);
  w.Euler(b.armR, {-50 - 40 * jab, 0, 10 - 8 * jab});
  w.Euler(b.foreR, {-90 + 85 * jab, 0, 0});
  w.Euler(b.spine, {6, -10 + 25 * jab, 0});
}
void Punch(float t, PoseWriter& w) {
  Guard(w, 0);
  const H& b = B();
  const float hit = Bump(t, 0.15f, 0.4f, 0.85f);
  w.Euler(b.armR, {-50 - 42 * hit, 0, 10 - 10 * hit});
  w.Euler(b.foreR, {-90 + 88 * hit, 0, 0});
  w.Euler(b.spine, {6 + 4 * hit, -10 + 35 * hit, 0});
}
void Jab(float t, PoseWriter& w) {
  Guard(w, 0);
  const H& b = B();
  const float hit = Bump(t, 0.1f, 0.35f, 0.8f);
  w.Euler(b.armL, {-60 - 32 * hit, 0, -10 + 10 * hit});
  w.Euler(b.foreL, {-80 + 78 * hit, 0, 0});
  w.Euler(b.spine, {6, -10 - 20 * hit, 0});
}
void KickStrike(float t, PoseWriter& w) {
  Guard(w, 0);
  const H& b = B();
  const float k = Bump(t, 0.15f, 0.45f, 0.9f);
  w.Euler(b.legR, {12 - 95 * k, 0, 0});
  w.Euler(b.shinR, {60 * Bump(t, 0.1f, 0.3f, 0.5f), 0, 0});
  w.Euler(b.spine, {6 + 15 * k, -10, 0});
  w.Euler(b.hips, {-10 * k, 0, 0});
}
void Swing(float t, PoseWriter& w) {
  const H& b = B();
  const float up = Window(t, 0, 0.35f), down = Window(t, 0.35f, 0.55f), back = Window(t, 0.7f, 1);
  const float raise = up * (1 - down) + 0.2f * down * (1 - back);
  const float arm = -170 * raise - 60 * down * (1 - back);
  w.Euler(b.armL, {arm, 0, -5});
  w.Euler(b.armR, {arm, 0, 5});
  w.Euler(b.foreL, {-30 * up * (1 - down), 0, 0});
  w.Euler(b.foreR, {-30 * up * (1 - down), 0, 0});
  w.Euler(b.spine, {-12 * up * (1 - down) + 20 * down * (1 - back), 0, 0});
  w.Euler(b.legL, {-15, 0, 0});
  w.Euler(b.legR, {12, 0, 0});
}
// Both arms forward at shoulder height, as if holding a gun; the shoot clip adds a recoil kick.
void AimPose(PoseWriter& w, float kick) {
  const H& b = B();
  w.Euler(b.armR, {-88 - 10 * kick, 0, 0});
  w.Euler(b.foreR, {-4, 0, 0});
  w.Euler(b.armL, {-80 - 8 * kick, 25, 0});
  w.Euler(b.foreL, {-30, 0, 0});
  w.Euler(b.spine, {-3 * kick, 0, 0});
  w.Euler(b.head, {3, 0, 0});
}
void Aim(float t, PoseWriter& w) { AimPose(w, 0.05f * (0.5f + 0.5f * Wave(t))); }
void Shoot(float t, PoseWriter& w) { AimPose(w, clip::Kick(t)); }
void Hit(float t, PoseWriter& w) {
  const H& b = B();
  const float k = clip::Kick(t, 0.15f);
  w.Euler(b.spine, {-18 * k, 8 * k, 0});
  w.Euler(b.head, {-20 * k, 0, 0});
  w.Euler(b.armL, {-20 * k, 0, -25 * k});
  w.Euler(b.armR, {-20 * k, 0, 25 * k});
  w.Offset(b.hips, {0, -0.03f * k, -0.06f * k});
}
// Lying on the back: hips tipped 90 degrees backwards and lowered to the ground; legs follow
// the hips (they point forward along the ground), arms thrown out.
void LyingPose(PoseWriter& w, float f) {
  const H& b = B();
  w.Euler(b.hips, {-88 * f, 0, 0});
  w.Offset(b.hips, {0, -0.83f * f, -0.1f * f});
  w.Euler(b.spine, {0, 0, 0});
  w.Euler(b.head, {-10 * f, 15 * f, 0});
  w.Euler(b.armL, {-30 * f, 0, -50 * f});
  w.Euler(b.armR, {-20 * f, 0, 60 * f});
  w.Euler(b.foreL, {-20 * f, 0, 0});
  w.Euler(b.foreR, {-10 * f, 0, 0});
  w.Euler(b.legL, {0, 0, -8 * f});
  w.Euler(b.legR, {0, 0, 8 * f});
  w.Euler(b.shinL, {5 * f, 0, 0});
  w.Euler(b.shinR, {15 * f, 0, 0});
}
void Death(float t, PoseWriter& w) {
  // Buckle (knees first), then topple: the fall accelerates like a toppling stick.
  const H& b = B();
  const float buckle = Bump(t, 0, 0.2f, 0.7f);
  const float u = Window(t, 0.1f, 0.85f);
  const float fall = u * u;
  LyingPose(w, fall);
  w.Euler(b.shinL, {40 * buckle + 5 * fall, 0, 0});
  w.Euler(b.shinR, {40 * buckle + 15 * fall, 0, 0});
  w.Euler(b.spine, {20 * buckle, 0, 0});
}
void Lying(float, PoseWriter& w) { LyingPose(w, 1); }
void GetUp(float t, PoseWriter& w) {
  // Sit up, pull the knees in, then rise to standing.
  const H& b = B();
  const float sit = Window(t, 0, 0.4f), rise = Window(t, 0.45f, 1);
  LyingPose(w, 1 - rise);
  w.Euler(b.spine, {70 * sit * (1 - rise), 0, 0});
  w.Euler(b.legL, {-60 * sit * (1 - rise), 0, 0});
  w.Euler(b.legR, {-50 * sit * (1 - rise), 0, 0});
  w.Euler(b.shinL, {100 * sit * (1 - rise), 0, 0});
  w.Euler(b.shinR, {90 * sit * (1 - rise), 0, 0});
  w.Euler(b.armL, {-20 * (1 - rise), 0, -20 * (1 - rise)});
  w.Euler(b.armR, {-20 * (1 - rise), 0, 20 * (1 - rise)});
}
}  // namespace

void ClipLibrary::RegisterHumanoid(std::vector<ProceduralClip>& out) {
  const std::vector<BoneId> all = AllBones();
  out.push_back({"Humanoid.Idle", 3.0f, true, all, &Idle});
  out.push_back({"Humanoid.Walk", 1.0f, true, all, &Walk});
  out.push_back({"Humanoid.Run", 0.6f, true, all, &Run});
  out.push_back({"Humanoid.Crouch", 2.0f, true, all, &Crouch});
  out.push_back({"Humanoid.Fight", 1.0f, true, all, &Fight});
  out.push_back({"Humanoid.Punch", 0.6f, false, all, &Punch});
  out.push_back({"Humanoid.Jab", 0.45f, false, all, &Jab});
  out.push_back({"Humanoid.Kick", 0.8f, false, all, &KickStrike});
  out.push_back({"Humanoid.Swing", 0.9f, false, all, &Swing});
  out.push_back({"Humanoid.Aim", 2.0f, true, all, &Aim});
  out.push_back({"Humanoid.Shoot", 0.35f, false, all, &Shoot});
  out.push_back({"Humanoid.Hit", 0.4f, false, all, &Hit});
  out.push_back({"Humanoid.Death", 1.2f, false, all, &Death});
  out.push_back({"Humanoid.Lying", 2.0f, true, all, &Lying});
  out.push_back({"Humanoid.GetUp", 2.75f, false, all, &GetUp});
}

}  // namespace eng
