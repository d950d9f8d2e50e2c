// Procedural motions of a vehicle hull (one bone, Body; rig in Rigs.h): the shiver of an idling
// engine and the sway and bounce of driving.
#include "engine/anim/ClipLibrary.h"
#include "engine/anim/ClipMath.h"
#include "engine/anim/Rigs.h"

namespace eng {
namespace {
using namespace clip;

BoneId Body() {
  static const BoneId id = BoneIds::Id(rig::kBody);
  return id;
}
void Idle(float t, PoseWriter& w) {
  w.Offset(Body(), {0, 0.004f * Wave(8 * t), 0});
  w.Euler(Body(), {0.2f * Wave(5 * t), 0, 0.25f * Wave(7 * t, 0.3f)});
}
void Drive(float t, PoseWriter& w) {
  w.Offset(Body(), {0, 0.015f * Wave(2 * t) + 0.004f * Wave(9 * t), 0});
  w.Euler(Body(), {0.8f * Wave(t, 0.25f), 0, 1.2f * Wave(t)});
}
}  // namespace

void ClipLibrary::RegisterVehicle(std::vector<ProceduralClip>& out) {
  out.push_back({"Vehicle.Idle", 1.0f, true, {Body()}, &Idle});
  out.push_back({"Vehicle.Drive", 1.6f, true, {Body()}, &Drive});
}

}  // namespace eng
