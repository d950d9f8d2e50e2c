/*
 * Turns a controller name into a shared, read-only AnimatorController, reading and parsing its
 * JSON on the first request and answering from a process-wide map after that. Load hands the text
 * to Parse and keeps the outcome under the name. The Find methods turn hashes and names into
 * indices into the controller's lists, by linear search or through the hash map.
 */
#include "engine/anim/AnimatorController.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace eng {
namespace {
std::map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
  static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
  return cache;
}
}  // namespace

int AnimatorLayerDef::FindState(int nameHash) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].nameHash == nameHash) return int(i);
  return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& name) {
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  const std::string path = "Animators/" + name + ".json";
  std::shared_ptr<const AnimatorController> result;
  if (auto text = Resources::ReadText(path)) {
    ParseResult parsed = Parse(*text, name, path);
    if (parsed.controller)
      result = parsed.controller;
    else
      Log::Error("Animator controller refused: " + parsed.error);
  } else {
    Log::Error("Animator controller not found: " + path);
  }
  // Stores a null result too, so a name that failed is neither read nor logged again until
  // ClearCache.
  cache[name] = result;
  return result;
}

void AnimatorController::ClearCache() { Cache().clear(); }

int AnimatorController::FindParameter(int hash) const {
  auto it = parameterByHash_.find(hash);
  return it == parameterByHash_.end() ? -1 : it->second;
}

int AnimatorController::FindLayer(std::string_view name) const {
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].name == name) return int(i);
  return -1;
}

}  // namespace eng
