// Procedural motions of the four-legged animal (rig in Rigs.h). Legs hang along −Y, so a
// negative X rotation swings a leg forward.
#include "engine/anim/ClipLibrary.h"
#include "engine/anim/ClipMath.h"
#include "engine/anim/Rigs.h"

namespace eng {
namespace {
using namespace clip;

struct Q {
  BoneId body, neck, head, fl, fr, bl, br, tail;
};
const Q& B() {
  static const Q q{BoneIds::Id(rig::kBody),  BoneIds::Id(rig::kNeck),  BoneIds::Id(rig::kHead),
                   BoneIds::Id(rig::kLegFL), BoneIds::Id(rig::kLegFR), BoneIds::Id(rig::kLegBL),
                   BoneIds::Id(rig::kLegBR), BoneIds::Id(rig::kTail)};
  return q;
}

// Walk and trot: diagonal pairs move together (front-left with back-right).
void Gait(float t, PoseWriter& w, float swing, float bob, float headNod, float tailWag) {
  const Q& b = B();
  const float s = Wave(t);
  w.Euler(b.fl, {-swing * s, 0, 0});
  w.Euler(b.br, {-swing * s, 0, 0});
  w.Euler(b.fr, {swing * s, 0, 0});
  w.Euler(b.bl, {swing * s, 0, 0});
  w.Offset(b.body, {0, bob * Wave(2 * t, 0.25f), 0});
  w.Euler(b.neck, {headNod * Wave(2 * t), 0, 0});
  w.Euler(b.tail, {-20, tailWag * Wave(t), 0});
}
void Idle(float t, PoseWriter& w) {
  const Q& b = B();
  w.Offset(b.body, {0, 0.008f * Wave(t), 0});
  w.Euler(b.neck, {8 + 4 * Wave(t, 0.1f), 6 * Wave(t, 0.4f), 0});
  w.Euler(b.head, {-4 * Wave(t, 0.3f), 0, 0});
  w.Euler(b.tail, {-15, 15 * Wave(2 * t), 0});
}
void Walk(float t, PoseWriter& w) { Gait(t, w, 22, 0.02f, 4, 12); }
void Run(float t, PoseWriter& w) {
  // A gallop: front pair and back pair, each nearly in step, the body rocking.
  const Q& b = B();
  const float s = Wave(t), s2 = Wave(t, 0.08f);
  w.Euler(b.fl, {-45 * s, 0, 0});
  w.Euler(b.fr, {-45 * s2, 0, 0});
  w.Euler(b.bl, {45 * Wave(t, 0.5f), 0, 0});
  w.Euler(b.br, {45 * Wave(t, 0.58f), 0, 0});
  w.Euler(b.body, {8 * Wave(t, 0.25f), 0, 0});
  w.Offset(b.body, {0, 0.06f * std::max(0.f, Wave(t)), 0});
  w.Euler(b.neck, {-10 + 8 * Wave(t, 0.5f), 0, 0});
  w.Euler(b.tail, {-40, 0, 0});
}
void Attack(float t, PoseWriter& w) {
  // Crouch back, lunge forward with the head low, recover.
  const Q& b = B();
  const float load = Bump(t, 0, 0.3f, 0.45f), lunge = Bump(t, 0.3f, 0.5f, 0.9f);
  w.Offset(b.body, {0, -0.08f * load, -0.1f * load + 0.25f * lunge});
  w.Euler(b.body, {6 * load - 10 * lunge, 0, 0});
  w.Euler(b.neck, {25 * lunge, 0, 0});
  w.Euler(b.head, {-15 * lunge, 0, 0});
  w.Euler(b.fl, {-50 * lunge, 0, 0});
  w.Euler(b.fr, {-40 * lunge, 0, 0});
  w.Euler(b.bl, {20 * lunge, 0, 0});
  w.Euler(b.br, {25 * lunge, 0, 0});
  w.Euler(b.tail, {-30, 0, 0});
}
void Death(float t, PoseWriter& w) {
  // Roll onto the left side and sink to the ground; legs go limp.
  const Q& b = B();
  const float u = Window(t, 0, 0.8f);
  const float f = u * u;
  w.Euler(b.body, {0, 0, 88 * f});
  w.Offset(b.body, {-0.1f * f, -0.42f * f, 0});
  w.Euler(b.neck, {-10 * f, 0, -15 * f});
  w.Euler(b.head, {10 * f, 0, 0});
  w.Euler(b.fl, {-20 * f, 0, 10 * f});
  w.Euler(b.fr, {-10 * f, 0, -5 * f});
  w.Euler(b.bl, {15 * f, 0, 10 * f});
  w.Euler(b.br, {25 * f, 0, -5 * f});
  w.Euler(b.tail, {0, 0, 0});
}
}  // namespace

void ClipLibrary::RegisterQuadruped(std::vector<ProceduralClip>& out) {
  const Q& b = B();
  const std::vector<BoneId> all{b.body, b.neck, b.head, b.fl, b.fr, b.bl, b.br, b.tail};
  out.push_back({"Quadruped.Idle", 2.5f, true, all, &Idle});
  out.push_back({"Quadruped.Walk", 1.0f, true, all, &Walk});
  out.push_back({"Quadruped.Run", 0.45f, true, all, &Run});
  out.push_back({"Quadruped.Attack", 0.8f, true, all, &Attack});
  out.push_back({"Quadruped.Death", 1.0f, false, all, &Death});
}

}  // namespace eng
