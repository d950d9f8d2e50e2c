#pragma once
// One tab of the spawn menu: its button, the panel it shows, the category whose entries it
// holds and where those entries are created. Activating a tab shows its panel, gives its
// button the selected picture and, the first time (while it has no entries), asks the item
// builder to create the entries of its category in it.
#include <functional>
#include <vector>

#include "core/data/SpawnItemCategory.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"

class TabContent : public eng::Component {
 public:
  /// Fills a tab with the entries of its category (set by the spawn menu's editor); called
  /// when an empty tab is activated.
  using ItemBuilder = std::function<void(TabContent&)>;

  /// The tab's button (on this object or below when unset).
  eng::Handle<eng::ui::Button> btn;
  /// The panel shown while the tab is active.
  eng::Handle<eng::GameObject> content;
  /// The category of the entries of this tab.
  SpawnItemCategory category = SpawnItemCategory::Nextbots;
  /// The object under which entries are created (the content panel when unset).
  eng::Handle<eng::GameObject> itemParentContent;
  eng::ui::SpritePtr selectedButtonSprite, deselectedButtonSprite;
  /// Runs on a click of the button, before the tab activates (the tab control deactivates
  /// every tab here).
  std::function<void()> onButtonClick;
  /// The entries built into this tab (spawn-menu entry components).
  std::vector<eng::Handle<eng::Component>> items;

  SpawnItemCategory Category() const { return category; }
  eng::Transform* ItemParentContent() const;

  /// Shows or hides the panel, switches the button picture and, when activated with no
  /// entries, asks the item builder to make them.
  void SetActive(bool active);
  /// Adds an entry to the tab's list.
  void AddItem(eng::Component* item);
  /// Walks the entries; changes nothing (a hook for entries that refresh themselves).
  void RefreshTabItem();
  void SetButtonClickAction(std::function<void()> action) { onButtonClick = std::move(action); }
  /// True while the tab is the active one.
  bool IsActive() const { return active_; }

  /// The builder every tab uses (null: tabs stay empty).
  static void SetItemBuilder(ItemBuilder builder) { ItemBuilderRef() = std::move(builder); }

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnClick();
  static ItemBuilder& ItemBuilderRef();
  bool active_ = false;
  int listener_ = 0;
};
