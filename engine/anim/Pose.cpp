/*
 * Gives bone names dense ids and mixes poses bone by bone. A pose is an array indexed by those ids
 * and sized by Clear to the names known at that moment, so two poses may differ in length and the
 * mixing methods stop at the shorter one. Blend writes a third pose, while Overlay and Add change
 * the pose they are called on. Channel bits decide whether a stored value counts or the rest
 * placement, identity and zero offset, stands in.
 */
#include "engine/anim/Pose.h"

#include <unordered_map>

namespace eng {
namespace {
struct BoneTable {
  std::unordered_map<std::string, BoneId> ids;
  std::vector<std::string> names;
};
BoneTable& Table() {
  static BoneTable t;
  return t;
}
}  // namespace

BoneId BoneIds::Id(std::string_view name) {
  BoneTable& t = Table();
  auto it = t.ids.find(std::string(name));
  if (it != t.ids.end()) return it->second;
  // The id is the index the name is about to take, so it is read before the append: with three
  // names stored, the next gets 3.
  BoneId id = BoneId(t.names.size());
  t.names.emplace_back(name);
  t.ids.emplace(std::string(name), id);
  return id;
}

const std::string& BoneIds::Name(BoneId id) {
  static const std::string kEmpty;
  const BoneTable& t = Table();
  return id < t.names.size() ? t.names[id] : kEmpty;
}

size_t BoneIds::Count() { return Table().names.size(); }

void Pose::Clear() {
  bones_.resize(BoneIds::Count());
  // resize only initialises the elements it adds, so samples kept from earlier use are reset here.
  for (BoneSample& b : bones_) b = BoneSample{};
}

void Pose::Blend(const Pose& a, const Pose& b, float w, Pose& out) {
  // Bones from n upwards keep the cleared state and so read as rest.
  out.Clear();
  const size_t n = std::min(a.Size(), b.Size());
  const Quat identity(1, 0, 0, 0);
  for (size_t i = 0; i < n; ++i) {
    const BoneSample& sa = a.bones_[i];
    const BoneSample& sb = b.bones_[i];
    BoneSample& o = out.bones_[i];
    o.channels = sa.channels | sb.channels;
    if (o.channels & BoneSample::kRotation) {
      Quat qa = (sa.channels & BoneSample::kRotation) ? sa.rotation : identity;
      Quat qb = (sb.channels & BoneSample::kRotation) ? sb.rotation : identity;
      o.rotation = glm::normalize(glm::slerp(qa, qb, w));
    }
    if (o.channels & BoneSample::kPosition) {
      Vec3 pa = (sa.channels & BoneSample::kPosition) ? sa.offset : Vec3(0);
      Vec3 pb = (sb.channels & BoneSample::kPosition) ? sb.offset : Vec3(0);
      o.offset = pa + (pb - pa) * w;
    }
  }
}

void Pose::Overlay(const Pose& layer, float w, const std::vector<uint8_t>& mask) {
  if (w <= 0) return;
  const size_t n = std::min(Size(), layer.Size());
  const Quat identity(1, 0, 0, 0);
  for (size_t i = 0; i < n; ++i) {
    // A non-empty mask that is shorter than the pose blocks the bones past its end.
    if (!mask.empty() && (i >= mask.size() || !mask[i])) continue;
    const BoneSample& l = layer.bones_[i];
    BoneSample& o = bones_[i];
    if (l.channels & BoneSample::kRotation) {
      Quat base = (o.channels & BoneSample::kRotation) ? o.rotation : identity;
      o.rotation = w >= 1 ? l.rotation : glm::normalize(glm::slerp(base, l.rotation, w));
      o.channels |= BoneSample::kRotation;
    }
    if (l.channels & BoneSample::kPosition) {
      Vec3 base = (o.channels & BoneSample::kPosition) ? o.offset : Vec3(0);
      // Weights above 1 stop at the layer's value. Base 1, layer 3 and w 0.5 give 2.
      o.offset = base + (l.offset - base) * std::min(w, 1.f);
      o.channels |= BoneSample::kPosition;
    }
  }
}

void Pose::Add(const Pose& layer, float w, const std::vector<uint8_t>& mask) {
  if (w <= 0) return;
  w = std::min(w, 1.f);
  const size_t n = std::min(Size(), layer.Size());
  const Quat identity(1, 0, 0, 0);
  for (size_t i = 0; i < n; ++i) {
    if (!mask.empty() && (i >= mask.size() || !mask[i])) continue;
    const BoneSample& l = layer.bones_[i];
    BoneSample& o = bones_[i];
    if (l.channels & BoneSample::kRotation) {
      const Quat base = (o.channels & BoneSample::kRotation) ? o.rotation : identity;
      // The slerp from identity scales the turn: 40 degrees at w 0.25 adds 10. The base stays on
      // the left because quaternion products depend on order.
      o.rotation = glm::normalize(base * glm::slerp(identity, l.rotation, w));
      o.channels |= BoneSample::kRotation;
    }
    if (l.channels & BoneSample::kPosition) {
      const Vec3 base = (o.channels & BoneSample::kPosition) ? o.offset : Vec3(0);
      o.offset = base + l.offset * w;
      o.channels |= BoneSample::kPosition;
    }
  }
}

}  // namespace eng
