#include "sandbox/spawn/InitialSpawnItem.h"

#include "core/data/DataManager.h"
#include "core/events/EventDispatcher.h"

const eng::Template* PostInitialSpawnItem() {
  DataManager* data = DataManager::Ins();
  const eng::Template* tpl = data ? data->SpawnItemData().InitialSpawnItemTemplate() : nullptr;
  if (tpl) Events::Post<EventID::OnChangeSpawnItem>(tpl);
  return tpl;
}
