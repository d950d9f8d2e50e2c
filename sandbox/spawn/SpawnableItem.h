#pragma once
// One entry of the spawn menu's grid: a button showing a kind's picture, its name strip, a
// selection frame and an ad badge. Choosing it tells the rest of the game, through the event
// hub, which item the spawn gun places or which special weapon the player now holds.
#include <functional>
#include <string>

#include "core/data/SpawnItemSpecialize.h"
#include "core/data/SpawnItemStat.h"
#include "core/data/SpawnItemType.h"
#include "engine/core/Component.h"
#include "engine/core/Image.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SpawnableItem : public eng::Component {
 public:
  /// The entry's picture ("imgItem" below the entry when unset).
  eng::Handle<eng::ui::Image> imgItem;
  /// The whole entry is this button (on the entry object when unset).
  eng::Handle<eng::ui::Button> btn;
  /// Strip carrying the name ("textBar"); hidden when the entry has no name.
  eng::Handle<eng::GameObject> textBar;
  /// The name shown in the strip ("nameText").
  eng::Handle<eng::ui::Text> nameText;
  /// Selection frame ("selected"); hidden on creation.
  eng::Handle<eng::GameObject> selected;
  /// Ad badge ("adsIcon"); shown while isAds is set.
  eng::Handle<eng::GameObject> adsIcon;
  /// What the spawn gun creates for this entry (null for weapon-only entries).
  const eng::Template* spawnTemplate = nullptr;
  SpawnItemSpecialize _specialize = SpawnItemSpecialize::Spawnable;
  /// Catalogue name of the entry.
  std::string _name;
  SpawnItemType _type = SpawnItemType::ImageUpload;
  /// Catalogue colour (the tint of syringe entries).
  eng::Color _color = eng::Color::White();
  /// The entry is behind a rewarded advertisement.
  bool isAds = false;

  /// Copies behaviour, template, picture and name from the record; tints ToolGun pictures with
  /// the record's colour; then registers the listeners. Call after SetType.
  void InitItem(const SpawnItemStat& stat);
  /// Sets isAds and shows or hides the ad badge.
  void SetAds(bool ads);
  void SetType(SpawnItemType type) { _type = type; }
  /// Sets the behaviour and registers the listeners.
  void SetSpecialize(SpawnItemSpecialize specialize);
  /// Shows a picture and a name; an empty name hides the strip.
  void SetSpriteAndName(const eng::ImagePtr& picture, const std::string& name);
  /// One more action run on every click, after the entry's own handling.
  void AddButtonListener(std::function<void()> action);
  /// Shows or hides the selection frame.
  void IsSelected(bool on);
  bool IsSelectedShown() const;
  /// What a click does: click sound, the rewarded advertisement when isAds, then Choose.
  void OnClick();
  /// Makes this entry the choice: posts OnSelectSpawnItem, shows the frame and applies the
  /// effect of _specialize (item, weapon, syringe…).
  /// False (with an error line) when a ToolGun entry's name is not a syringe label.
  bool Choose();

  void Awake() override;
  void OnDestroy() override;

 private:
  void BindParts();
  void HookButton();
  void RegisterListener();
  void OnSelectSpawnItem(SpawnableItem* chosen);
  void RunExtraActions();
  std::vector<std::function<void()>> extraActions_;
  bool listening_ = false;
  bool partsBound_ = false;
  int clickListener_ = 0;
};
