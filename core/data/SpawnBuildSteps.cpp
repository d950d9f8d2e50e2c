/*
 * Keeps the registered build steps in one store and runs them on a template root. Registering a
 * model step replaces the last one, while behaviour steps add up per category.
 */
#include "core/data/SpawnBuildSteps.h"

#include <map>
#include <vector>

namespace {

struct Steps {
  SpawnBuildStep model;
  std::map<SpawnItemCategory, std::vector<SpawnBuildStep>> behaviours;
};

Steps& S() {
  static Steps s;
  return s;
}

}  // namespace

void RegisterSpawnModelStep(SpawnBuildStep step) { S().model = std::move(step); }

void RegisterSpawnBehaviourStep(SpawnItemCategory category, SpawnBuildStep step) {
  S().behaviours[category].push_back(std::move(step));
}

void RunSpawnBuildSteps(eng::GameObject& root, SpawnItemCategory category, SpawnItemType type,
                        const SpawnItemStat& stat) {
  if (S().model) S().model(root, category, type, stat);
  // find() adds no empty list for a category without steps. A step must not register another for
  // the same category while this loop runs, as growing the vector would invalidate the iteration.
  auto it = S().behaviours.find(category);
  if (it != S().behaviours.end())
    for (const SpawnBuildStep& step : it->second) step(root, category, type, stat);
}

void ClearSpawnSteps() { S() = Steps{}; }
