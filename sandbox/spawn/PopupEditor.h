#pragma once
// The spawn menu: a popup with one tab per catalogue category, each a scrolling grid of
// SpawnableItem entries built from the catalogue the first time the tab is shown (the Nextbots
// tab at preload). Tab buttons carry the category labels and entries the kind labels as their
// object names, so scripts can tap them ("tap Enemies", "tap EnemySoldier01").
//
// The layout (resources/UI/PopupEditor.json) gives the frame and, under "tabTemplate",
// "pageTemplate" and "entryTemplate", the nodes every tab button, page and entry is made from.
#include <vector>

#include <nlohmann/json.hpp>

#include "core/data/SpawnItemCategory.h"
#include "core/ui/screens/UICanvas.h"
#include "core/ui/widgets/TabContent.h"
#include "core/ui/widgets/TabControl.h"
#include "core/upload/UploadedImageData.h"
#include "engine/core/Image.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "sandbox/spawn/SpawnableItem.h"

class PopupEditor : public UICanvas {
 public:
  eng::Handle<eng::ui::Button> btnClose;
  eng::Handle<TabControl> tabControl;
  /// The tab of category Nextbots, remembered when it is first built.
  eng::Handle<TabContent> nextbotTab;
  /// The ImageUpload entry; kept as the last entry of its grid.
  eng::Handle<SpawnableItem> specialItem;
  /// Generic nextbot placed for nextbots made from uploaded pictures.
  const eng::Template* nextbotTemplate = nullptr;

  /// Opens, selects tab 0, comes in front of the other screens, hides the tabs the map lacks.
  void Open() override;
  /// Creates the screen hidden and selects tab 0, so the Nextbots tab is built at start-up.
  void Preload() override;
  /// Builds one tab's entries from the catalogue, in authored order (CustomNextbot skipped,
  /// ImageUpload moved last).
  void InitSpawnableItem(SpawnItemCategory category, TabContent& tab);
  /// Adds a custom-nextbot entry to the Nextbots tab (ignored before that tab is built); its
  /// choice posts OnChangeSpawnItem with nextbotTemplate and OnChangeSpawnNextbot with the picture.
  SpawnableItem* AddUploadedNextbot(const eng::ImagePtr& picture, const UploadedImageData& data);
  /// The tab of a category, or nullptr.
  TabContent* Tab(SpawnItemCategory category) const;
  /// The entries of a tab as built (custom nextbots are not listed).
  std::vector<SpawnableItem*> Items(SpawnItemCategory category) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  void BuildTabs();
  SpawnableItem* CreateEntry(TabContent& tab, const std::string& name);
  void KeepSpecialItemLast();
  void OnClose();
  const nlohmann::json* layout_ = nullptr;
};
