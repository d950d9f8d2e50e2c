#include "sandbox/SpawnTemplates.h"

#include "core/data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "sandbox/spawn/PlacedItem.h"
#include "engine/core/Template.h"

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
            RunSpawnBuildSteps(root, category, type, copy);
            // Every placed object enters the registry (so Clear, a map change and the menu
            // remove it): a kind none of whose steps answers for it gets the plain record.
            if (!root.GetComponent<ISpawnable>()) {
              auto* record = root.AddComponent<PlacedItem>();
              record->category = category;
              record->type = type;
            }
          },
          {{"category", eng::EnumName(category)}, {"type", eng::EnumName(type)}});
      ++made;
    }
  }
  eng::Log::Debug("sandbox", "spawn templates made: " + std::to_string(made));
  return made;
}
