#pragma once
// The category tabs of the spawn menu, one per SpawnItemCategory in value order. A tab click
// deactivates every tab, plays the click sound and activates the clicked one. Tabs that do
// not apply to the current map are hidden (Modes on FlatGrass, Bombs on BigCity).
#include <vector>

#include "core/level/MapType.h"
#include "core/ui/widgets/TabContent.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class TabControl : public eng::Component {
 public:
  /// The tabs, in category order (the TabContents below this object when empty at creation).
  std::vector<eng::Handle<TabContent>> tabButtons;

  /// Activates the tab at index and deactivates every other one; an index outside the list
  /// changes nothing.
  void SelectTab(int index);
  /// Hides or shows the map-dependent tabs for the current map.
  void RepositionTabButtons();
  /// Same, for a given map.
  void RepositionTabButtons(MapType map);
  /// Walks the tabs' entries; changes nothing.
  void RefreshTab();
  /// The active tab's index, or -1.
  int ActiveIndex() const;

  void Awake() override;

 private:
  void DeactivateAll();
};
