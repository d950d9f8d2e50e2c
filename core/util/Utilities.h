#pragma once
// The game's static helpers, in the Utilities namespace (StringToTEnum lives in
// core/data/StringToEnum.h and is reachable from here too): readable labels, the animator
// parameter test with its cache, nearest target, layer change, turning towards a target,
// the quadratic curve point and a readable picture copy.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/data/StringToEnum.h"
#include "core/util/RoundToInt.h"
#include "engine/core/Image.h"
#include "engine/core/Math.h"

namespace eng {
class Animator;
class GameObject;
class Transform;
}  // namespace eng

namespace Utilities {

/// Per animator (by instance id, never reused in a run), the answers HasParameter already gave, by parameter name.
/// Each entry remembers the controller it was computed for, so swapping the controller of an
/// animator does not serve answers about the old one.
struct AnimatorParameterEntry {
  const void* controller = nullptr;
  std::unordered_map<std::string, bool> names;
};
/// Empty at start; filled by HasParameter.
extern std::unordered_map<uint64_t, AnimatorParameterEntry> AnimatorParameterCache;

/// A label for display: one space inserted before every upper-case letter after the first
/// character ("GeneratedMaze" -> "Generated Maze"); empty input comes back as it is.
std::string BeautifyText(std::string_view input);

/// Whether the animator's controller has a parameter named exactly paramName. The answer is
/// looked up in AnimatorParameterCache first and stored there when computed. A null animator
/// has no parameters.
bool HasParameter(eng::Animator* animator, const std::string& paramName);

/// The target closest (straight-line) to owner; on equal distances the earlier one; null
/// entries are skipped; nullptr for an empty list.
eng::Transform* GetNearestTransformFromList(const eng::Transform& owner,
                                            const std::vector<eng::Transform*>& targets);

/// Puts obj and each of its direct children (not grandchildren) on the named layer. An
/// unknown layer name changes nothing and logs an error.
void ChangeAllLayer(const std::string& layerName, eng::GameObject& obj);

/// With a target: logs the target object's name, turns lookTf about the vertical axis over
/// `duration` seconds to face the target horizontally, then runs onComplete. Without a target,
/// runs onComplete at once.
void LookAtOnlyY(eng::Transform& lookTf, eng::Transform* target, float duration, std::function<void()> onComplete);

/// The point at t on the quadratic curve p0, p1, p2: (1-t)^2 p0 + 2 (1-t) t p1 + t^2 p2.
eng::Vec3 CalculateBezierPoint(float t, const eng::Vec3& p0, const eng::Vec3& p1, const eng::Vec3& p2);

/// A copy of the picture whose pixels can be read and written freely (thumbnails are made
/// from it without touching the source).
eng::Image MakeTextureReadable(const eng::Image& source);

}  // namespace Utilities
