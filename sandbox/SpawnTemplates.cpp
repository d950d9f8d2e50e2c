#include "sandbox/SpawnTemplates.h"

#include <map>
#include <vector>

#include "core/data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"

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

void ClearSpawnSteps() { S() = Steps{}; }

int RegisterSpawnTemplates() {
  DataManager* dm = DataManager::Ins();
  if (!dm) return 0;
  int made = 0;
  for (const auto& categoryEntries : dm->SpawnItemData().spawnItems) {
    const SpawnItemCategory category = categoryEntries.first;
    for (const auto& typeEntry : categoryEntries.second) {
      const SpawnItemType type = typeEntry.first;
      const SpawnItemStat& stat = typeEntry.second;
      if (stat.TemplateName.empty() || eng::Templates::Find(stat.TemplateName)) continue;
      SpawnItemStat copy = stat;
      eng::Templates::Add(
          stat.TemplateName,
          [category, type, copy](eng::GameObject& root, const eng::Template&) {
            if (S().model) S().model(root, category, type, copy);
            auto it = S().behaviours.find(category);
            if (it != S().behaviours.end())
              for (const SpawnBuildStep& step : it->second) step(root, category, type, copy);
          },
          {{"category", eng::EnumName(category)}, {"type", eng::EnumName(type)}});
      ++made;
    }
  }
  eng::Log::Debug("sandbox", "spawn templates made: " + std::to_string(made));
  return made;
}
