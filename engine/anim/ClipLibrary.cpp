/*
 * Builds the clip table on first use, then serves lookups by name and samples clips into poses.
 */
#include "engine/anim/ClipLibrary.h"

namespace eng {
namespace {
void SampleNothing(float, PoseWriter&) {}

std::vector<ProceduralClip> BuildLibrary() {
  std::vector<ProceduralClip> clips;
  clips.push_back({"None", 1.f, true, {}, &SampleNothing});
  ClipLibrary::RegisterHumanoid(clips);
  ClipLibrary::RegisterQuadruped(clips);
  ClipLibrary::RegisterArms(clips);
  ClipLibrary::RegisterVehicle(clips);
  return clips;
}
}  // namespace

const std::vector<ProceduralClip>& ClipLibrary::All() {
  static const std::vector<ProceduralClip> clips = BuildLibrary();
  return clips;
}

const ProceduralClip* ClipLibrary::Find(std::string_view name) {
  // If names repeat, the first registered clip wins.
  for (const ProceduralClip& c : All())
    if (c.name == name) return &c;
  return nullptr;
}

void ClipLibrary::Sample(const ProceduralClip& clip, float t, Pose& out) {
  // Clearing first means a clip without a sample function yields a cleared pose.
  out.Clear();
  PoseWriter w(out);
  // Clamping does not wrap: 1.25 samples the end, so looping callers must pass the fraction.
  if (clip.sample) clip.sample(Clamp01(t), w);
}

}  // namespace eng
