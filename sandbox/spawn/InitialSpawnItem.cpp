/*
 * Looks up one catalogue entry and announces its template as the chosen spawn item, staying silent
 * when either lookup gives null.
 */
#include "sandbox/spawn/InitialSpawnItem.h"

#include "core/data/DataManager.h"
#include "core/events/EventDispatcher.h"

const eng::Template* PostInitialSpawnItem() {
  const SpawnItemStat* stat = DataManager::Ins()->SpawnItemData().GetSpawnItemStat(SpawnItemType(1));
  const eng::Template* tpl = stat ? stat->Template() : nullptr;
  if (tpl) Events::Post<EventID::OnChangeSpawnItem>(tpl);
  return tpl;
}
