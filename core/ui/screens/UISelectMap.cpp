/*
 * Turns the layout's map objects into selectable entries. Awake looks for a child named after each
 * MapType label and gives it a MapSelectObject; Entry later finds one by map. Closing leads back
 * to the main menu.
 */
#include "core/ui/screens/UISelectMap.h"

#include "core/ui/screens/MapSelectObject.h"
#include "core/ui/screens/ScreenButtons.h"
#include "core/ui/screens/UIMainMenu.h"
#include "core/ui/screens/UIManager.h"
#include "engine/core/Scene.h"

void UISelectMap::Awake() {
  eng::GameObject& root = *gameObject();
  btnClose = BindButton(root, "btnClose", this, &UISelectMap::OnClose);
  for (const auto& e : eng::EnumEntries<MapType>()) {
    MapType map = e.value;
    std::string label = eng::EnumName(map);
    eng::Transform* t = root.transform().Find(label);
    if (!t) continue;  // a layout may leave a map out
    eng::GameObject& go = *t->gameObject();
    // The entry wakes after its fields are set.
    GetScene()->BeginConstruction();
    auto* entry = go.AddComponent<MapSelectObject>();
    entry->mapType = map;
    entry->btn = go.GetComponent<eng::ui::Button>();
    if (eng::Transform* lock = go.transform().Find("Lock")) entry->lockObject = lock->gameObject();
    entry->lockedDefaultStatus = MapSelectObject::LockedByDefault(map);
    GetScene()->EndConstruction();
    // The list follows the order of the MapType entries, not that of the layout, and has no gap
    // for a map left out.
    entries.emplace_back(entry);
  }
}

MapSelectObject* UISelectMap::Entry(MapType map) const {
  for (const auto& h : entries)
    if (MapSelectObject* m = h.Get(); m && m->mapType == map) return m;
  return nullptr;
}

void UISelectMap::OnClose() {
  PlayClickSound();
  CloseDirectly();
  // Opening the menu again also restores its button group, which was faded out when this screen
  // was opened from it.
  UIManager::Ins()->OpenUI<UIMainMenu>();
}
