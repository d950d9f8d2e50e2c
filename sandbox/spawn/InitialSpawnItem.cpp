#include "sandbox/spawn/InitialSpawnItem.h"

#include "core/data/DataManager.h"
#include "core/events/EventDispatcher.h"

const eng::Template* InitialSpawnItemTemplate() {
  DataManager* data = DataManager::Exists() ? DataManager::Ins() : nullptr;
  const SpawnItemStat* stat = data ? data->SpawnItemData().GetSpawnItemStat(SpawnItemType(1)) : nullptr;
  return stat ? stat->Template() : nullptr;
}

const eng::Template* PostInitialSpawnItem() {
  const eng::Template* tpl = InitialSpawnItemTemplate();
  if (tpl) EventDispatcher::Ins()->Post<EventID::OnChangeSpawnItem>(tpl);
  return tpl;
}
