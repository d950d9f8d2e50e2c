/*
 * Keeps one tab of a list active and hides tabs by map. Awake collects the tabs and gives each a
 * click action that clears them all; the clicked tab then activates itself. No index is stored:
 * ActiveIndex asks the tabs, so clicks and SelectTab cannot disagree with it.
 */
#include "core/ui/widgets/TabControl.h"

#include "core/level/LevelManager.h"
#include "engine/core/GameObject.h"

namespace {
// The tabs that exist only on some maps.
constexpr int kModesTab = int(SpawnItemCategory::Modes);
// Category values serve as indices into tabButtons, so the list must stay in enum order.
constexpr int kBombsTab = int(SpawnItemCategory::Bombs);
}  // namespace

void TabControl::Awake() {
  if (tabButtons.empty())
    for (TabContent* tab : gameObject()->GetComponentsInChildren<TabContent>(true)) tabButtons.emplace_back(tab);
  for (auto& h : tabButtons)
    if (TabContent* tab = h.Get()) tab->SetButtonClickAction([this] { DeactivateAll(); });
}

void TabControl::DeactivateAll() {
  for (auto& h : tabButtons)
    if (TabContent* tab = h.Get()) tab->SetActive(false);
}

void TabControl::SelectTab(int index) {
  if (index < 0 || index >= int(tabButtons.size())) return;
  for (int i = 0; i < int(tabButtons.size()); ++i)
    if (i != index)
      if (TabContent* tab = tabButtons[i].Get()) tab->SetActive(false);
  if (TabContent* tab = tabButtons[index].Get()) tab->SetActive(true);
}

void TabControl::RepositionTabButtons() {
  LevelManager* levels = LevelManager::Ins();
  // With no level manager the map counts as BigCity: Modes shown, Bombs hidden.
  RepositionTabButtons(levels ? levels->CurrentLevelType() : MapType::BigCity);
}

void TabControl::RepositionTabButtons(MapType map) {
  auto show = [this](int index, bool visible) {
    if (index >= int(tabButtons.size())) return;
    TabContent* tab = tabButtons[index].Get();
    if (!tab) return;
    // The button's object is switched, not the tab's panel or active flag; a tab without a button
    // switches its own object.
    eng::ui::Button* b = tab->btn.Get();
    (b ? b->gameObject() : tab->gameObject())->SetActive(visible);
  };
  show(kModesTab, map != MapType::FlatGrass);
  show(kBombsTab, map != MapType::BigCity);
}

void TabControl::RefreshTab() {
  for (auto& h : tabButtons)
    if (TabContent* tab = h.Get()) tab->RefreshTabItem();
}

int TabControl::ActiveIndex() const {
  for (int i = 0; i < int(tabButtons.size()); ++i)
    if (TabContent* tab = tabButtons[i].Get(); tab && tab->IsActive()) return i;
  return -1;
}
