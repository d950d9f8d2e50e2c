/*
 * Offers free functions that work on the objects passed in; the one piece of shared state is
 * AnimatorParameterCache, which HasParameter fills and checks. The scene helpers act through
 * engine objects: ChangeAllLayer resolves the layer name before changing anything, and LookAtOnlyY
 * hands the turn to a tween that outlasts the call.
 */
#include "core/util/Utilities.h"

#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Utilities {

std::unordered_map<uint64_t, AnimatorParameterEntry> AnimatorParameterCache;

// Runs of capitals are split as well: "NPCName" becomes "N P C Name".
std::string BeautifyText(std::string_view input) {
  std::string out;
  if (input.empty()) return out;
  out.reserve(input.size() + input.size() / 4);
  out += input[0];
  for (size_t i = 1; i < input.size(); ++i) {
    char c = input[i];
    if (c >= 'A' && c <= 'Z') out += ' ';
    out += c;
  }
  return out;
}

bool HasParameter(eng::Animator* animator, const std::string& paramName) {
  if (!animator) return false;
  AnimatorParameterEntry& entry = AnimatorParameterCache[animator->InstanceId()];
  const void* controller = animator->Controller();
  // Answers belong to one controller, so a different pointer empties the names before the lookup.
  // Misses are stored as false, which spares the parameter scan next time.
  if (entry.controller != controller) {
    entry.controller = controller;
    entry.names.clear();
  }
  if (auto it = entry.names.find(paramName); it != entry.names.end()) return it->second;
  bool found = false;
  for (const auto& p : animator->Parameters())
    if (p.name == paramName) {
      found = true;
      break;
    }
  entry.names.emplace(paramName, found);
  return found;
}

eng::Transform* GetNearestTransformFromList(const eng::Transform& owner, const std::vector<eng::Transform*>& targets) {
  eng::Transform* best = nullptr;
  // Compares squared distances, which order the same as real ones without a square root. The first
  // non-null target is taken whatever its distance.
  float bestSq = std::numeric_limits<float>::infinity();
  const eng::Vec3 from = owner.Position();
  for (eng::Transform* t : targets) {
    if (!t) continue;
    eng::Vec3 d = t->Position() - from;
    float sq = d.x * d.x + d.y * d.y + d.z * d.z;
    // Strictly smaller: on a tie the earlier target stays.
    if (!best || sq < bestSq) {
      best = t;
      bestSq = sq;
    }
  }
  return best;
}

void ChangeAllLayer(const std::string& layerName, eng::GameObject& obj) {
  int layer = eng::Layers::NameToLayer(layerName);
  if (layer < 0) {
    eng::Log::Error(obj.Name() + ": layer " + layerName + " not found");
    return;
  }
  obj.SetLayer(layer);
  for (eng::Transform* child : obj.transform().Children()) child->gameObject()->SetLayer(layer);
}

void LookAtOnlyY(eng::Transform& lookTf, eng::Transform* target, float duration, std::function<void()> onComplete) {
  if (!target) {
    if (onComplete) onComplete();
    return;
  }
  eng::Log::Info(target->gameObject()->Name());
  // The tween gets the target's position as it is now, not the transform, so later movement of the
  // target is not followed.
  eng::Tween t = eng::TweenLookAtY(lookTf, target->Position(), duration);
  if (onComplete) t.OnComplete(std::move(onComplete));
}

// At t = 0.5 the weights are 0.25, 0.5 and 0.25. t is not clamped, so values outside 0 to 1 extend
// the curve.
eng::Vec3 CalculateBezierPoint(float t, const eng::Vec3& p0, const eng::Vec3& p1, const eng::Vec3& p2) {
  float u = 1 - t;
  return u * u * p0 + 2.f * u * t * p1 + t * t * p2;
}

eng::Image MakeTextureReadable(const eng::Image& source) { return eng::Image(source); }

}  // namespace Utilities
