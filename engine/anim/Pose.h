#pragma once
// Poses of a rig: a local rotation and position offset per bone, relative to the bone's rest
// placement. Bones are addressed by small ids interned from their names (BoneIds), so clips
// write poses without string work every frame.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

using BoneId = uint16_t;

/// The process-wide table of bone names. Main thread only, like the rest of the engine.
class BoneIds {
 public:
  /// The id of a bone name, interned on first use; ids count up from 0.
  static BoneId Id(std::string_view name);
  /// The name of an interned id (empty for an id never given out).
  static const std::string& Name(BoneId id);
  /// How many names are interned so far (every id is below this).
  static size_t Count();
};

/// One bone's sample: a rotation and an offset from its rest placement, and which of the two a
/// clip wrote (an unwritten channel reads as the rest placement).
struct BoneSample {
  static constexpr uint8_t kRotation = 1;
  static constexpr uint8_t kPosition = 2;
  Quat rotation{1, 0, 0, 0};
  Vec3 offset{0};
  uint8_t channels = 0;
};

/// A whole pose indexed by BoneId; grows to the interned count and keeps its storage.
class Pose {
 public:
  /// Clears every bone back to "not written" and makes room for every interned bone.
  void Clear();
  BoneSample& operator[](BoneId id) { return bones_[id]; }
  const BoneSample& operator[](BoneId id) const { return bones_[id]; }
  size_t Size() const { return bones_.size(); }

  /// out = a blended towards b by w (0 gives a, 1 gives b); a channel missing on one side blends
  /// with the rest placement. out may not alias a or b.
  static void Blend(const Pose& a, const Pose& b, float w, Pose& out);
  /// Lays `layer` over this pose with weight w, for the bones it wrote that pass the mask (an
  /// empty mask lets every bone through).
  void Overlay(const Pose& layer, float w, const std::vector<uint8_t>& mask);
  /// Adds `layer` on top of this pose with weight w: its rotations compose after this pose's and
  /// its offsets add (an additive layer's clip moves bones relative to what lies below).
  void Add(const Pose& layer, float w, const std::vector<uint8_t>& mask);

 private:
  std::vector<BoneSample> bones_;
};

/// What a procedural clip writes through: rotations (Euler degrees or quaternions) and position
/// offsets of named bones, relative to their rest placement.
class PoseWriter {
 public:
  explicit PoseWriter(Pose& pose) : pose_(pose) {}
  void Rotate(BoneId bone, const Quat& q) {
    pose_[bone].rotation = q;
    pose_[bone].channels |= BoneSample::kRotation;
  }
  /// Rotation from Euler degrees (pitch X, yaw Y, roll Z; see Math.h).
  void Euler(BoneId bone, const Vec3& deg) { Rotate(bone, QuatFromEuler(deg)); }
  void Offset(BoneId bone, const Vec3& p) {
    pose_[bone].offset = p;
    pose_[bone].channels |= BoneSample::kPosition;
  }

 private:
  Pose& pose_;
};

}  // namespace eng
