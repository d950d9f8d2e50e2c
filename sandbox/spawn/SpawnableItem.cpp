/*
 * Turns a catalogue record into a clickable menu entry, and a click into posts on the event hub.
 * InitItem or SetSpecialize binds the child widgets and registers the listeners. A click runs
 * through OnClick, past the advertisement when there is one, to Choose, which posts
 * OnSelectSpawnItem so that the other entries drop their frames, and then posts what the entry's
 * behaviour needs. Binding and registering are guarded by flags, because they can be reached
 * before or after Awake.
 */
#include "sandbox/spawn/SpawnableItem.h"

#include "core/audio/AudioManager.h"
#include "core/data/StringToEnum.h"
#include "core/events/EventDispatcher.h"
#include "core/game/NextbotSpawnData.h"
#include "core/types/IRewardedAds.h"
#include "core/types/SyringeType.h"
#include "core/types/WeaponType.h"
#include "core/ui/hud/UIGameplay.h"
#include "core/ui/screens/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Sprite.h"
#include "sandbox/models/SpawnIcons.h"

namespace {

eng::GameObject* Child(eng::GameObject& root, const char* name) {
  eng::Transform* t = root.transform().Find(name);
  return t ? t->gameObject() : nullptr;
}

// The HUD's weapon highlights follow the choice: the spawn gun lit for placeable items, none
// for the special guns (nextbots leave them as they are).
void HighlightSpawnGun(bool on) {
  UIManager* ui = UIManager::Exists() ? UIManager::Ins() : nullptr;
  UIGameplay* hud = ui ? ui->Find<UIGameplay>() : nullptr;
  if (!hud) return;
  if (on) hud->GravyGunHighlight();
  else hud->DeactiveHighlight();
}

// Common path of the guns that place nothing: no OnChangeSpawnItem is posted, so the last chosen
// template is not replaced from here.
void SelectWeapon(WeaponType weapon) {
  Events::Post<EventID::OnChangeWeapon>(weapon);
  HighlightSpawnGun(false);
}

}  // namespace

void SpawnableItem::Awake() {
  BindParts();
  // Listeners registered before the entry woke had no button to hook yet.
  if (listening_ && !clickListener_) HookButton();
}

void SpawnableItem::BindParts() {
  // Entries are built into tabs that may be hidden, where Awake waits for the first showing;
  // the parts are found here as well, so an entry is whole as soon as it is initialised.
  if (partsBound_) return;
  // Set before the lookups, so a part that is missing now is not searched for again; the children
  // must exist before the first call. Handles that are already filled are kept.
  partsBound_ = true;
  eng::GameObject& go = *gameObject();
  if (!btn.Get()) btn = go.GetComponent<eng::ui::Button>();
  if (!imgItem.Get())
    if (eng::GameObject* o = Child(go, "imgItem")) imgItem = o->GetComponent<eng::ui::Image>();
  if (!textBar.Get()) textBar = Child(go, "textBar");
  if (!nameText.Get())
    if (eng::GameObject* o = Child(go, "nameText")) nameText = o->GetComponent<eng::ui::Text>();
  if (!selected.Get()) selected = Child(go, "selected");
  if (!adsIcon.Get()) adsIcon = Child(go, "adsIcon");
  // Must follow the lookup of `selected`, since it works through that handle; a frame left visible
  // by the layout is hidden here.
  IsSelected(false);
  if (!btn.Get()) eng::Log::Error(go.Name() + " button component not found!");
}

void SpawnableItem::OnDestroy() {
  // A zero clickListener_ means no listener was added, so there is nothing to remove.
  if (auto* b = btn.Get(); b && clickListener_) b->onClick.RemoveListener(clickListener_);
  if (listening_ && GetScene() && GetScene()->IsLoaded())
    if (EventDispatcher* hub = EventDispatcher::Ins())
      hub->Unlisten<EventID::OnSelectSpawnItem>(this, &SpawnableItem::OnSelectSpawnItem);
  listening_ = false;
}

void SpawnableItem::InitItem(const SpawnItemStat& stat) {
  BindParts();
  _specialize = stat.Specialize;
  spawnTemplate = stat.Template();
  _color = stat.Color;
  _name = stat.Name;
  eng::ImagePtr picture;
  // The type's own icon steps in when the sprite name is empty, unknown or has no image; that is
  // why _type must be set by now.
  if (eng::ui::SpritePtr named = eng::ui::Sprites::Find(stat.Sprite); named && !stat.Sprite.empty()) picture = named->image;
  if (!picture) picture = SpawnIcon(_type);
  SetSpriteAndName(picture, stat.Name);
  if (_specialize == SpawnItemSpecialize::ToolGun)
    if (auto* img = imgItem.Get()) img->color = stat.Color;
  RegisterListener();
}

void SpawnableItem::SetAds(bool ads) {
  BindParts();
  isAds = ads;
  if (eng::GameObject* badge = adsIcon.Get()) badge->SetActive(ads);
}

void SpawnableItem::SetSpecialize(SpawnItemSpecialize specialize) {
  BindParts();
  _specialize = specialize;
  RegisterListener();
}

void SpawnableItem::SetSpriteAndName(const eng::ImagePtr& picture, const std::string& name) {
  BindParts();
  // A null picture clears the sprite instead of leaving the previous one in place.
  if (auto* img = imgItem.Get()) img->sprite = picture ? eng::ui::Sprites::FromImage(picture) : nullptr;
  bool hasName = !name.empty();
  if (eng::GameObject* bar = textBar.Get()) bar->SetActive(hasName);
  if (auto* t = nameText.Get()) t->text = name;
}

void SpawnableItem::AddButtonListener(std::function<void()> action) {
  // Empty functions are dropped here, because calling one in RunExtraActions would throw.
  if (action) extraActions_.push_back(std::move(action));
}

void SpawnableItem::IsSelected(bool on) {
  if (eng::GameObject* frame = selected.Get()) frame->SetActive(on);
}

bool SpawnableItem::IsSelectedShown() const {
  eng::GameObject* frame = selected.Get();
  return frame && frame->ActiveSelf();
}

// Reached from both Awake and RegisterListener. The first call that finds a button adds the
// listener; after that the nonzero clickListener_ prevents a second one, which would run every
// click twice.
void SpawnableItem::HookButton() {
  auto* b = btn.Get();
  if (!b || clickListener_) return;
  // The callback holds a handle instead of `this`, so a click that outlives the entry finds null
  // and does nothing.
  eng::Handle<SpawnableItem> self(this);
  clickListener_ = b->onClick.AddListener([self] {
    if (SpawnableItem* item = self.Get()) item->OnClick();
  });
}

void SpawnableItem::RegisterListener() {
  if (listening_) return;
  // Set even when there is no button yet: Awake reads it to know that the hook still has to be
  // made.
  listening_ = true;
  HookButton();
  EventDispatcher::Ins()->Listen<EventID::OnSelectSpawnItem>(this, &SpawnableItem::OnSelectSpawnItem);
}

void SpawnableItem::OnSelectSpawnItem(SpawnableItem* chosen) {
  // The chosen entry may hear its own post, so it is excepted. This handler only hides frames;
  // showing one is left to Choose.
  if (chosen != this) IsSelected(false);
}

void SpawnableItem::OnClick() {
  if (AudioManager* audio = AudioManager::Ins()) audio->PlaySFX(SFXType::ButtonClick);
  if (!isAds) {
    // The result is not looked at, so the extra actions run even when Choose refuses the entry.
    Choose();
    RunExtraActions();
    return;
  }
  // The reward arrives later; the entry may be gone by then.
  eng::Handle<SpawnableItem> self(this);
  RewardedAds::Show("spawn_item", [self](bool granted) {
    SpawnableItem* item = self.Get();
    // Without the reward nothing changes: the badge stays and the next click asks again.
    if (!item || !granted) return;
    // Cleared before choosing, so the entry stays unlocked and later clicks go straight to Choose
    // until SetAds(true) is called again.
    item->SetAds(false);
    item->Choose();
    item->RunExtraActions();
  });
}

void SpawnableItem::RunExtraActions() {
  // A copy is walked because an action may call AddButtonListener, and growing the vector would
  // invalidate the loop. An action added that way first runs on the next click.
  auto actions = extraActions_;
  for (auto& a : actions) a();
}

bool SpawnableItem::Choose() {
  // A syringe entry must name its syringe; a catalogue slip is refused before anything is posted.
  std::optional<SyringeType> syringe;
  if (_specialize == SpawnItemSpecialize::ToolGun) {
    // For a ToolGun entry the name is data as well as a label: it has to match a syringe type's
    // text.
    syringe = Utilities::StringToTEnum<SyringeType>(_name);
    if (!syringe) {
      eng::Log::Error("Syringe entry " + std::string(eng::EnumName(_type)) + " names no syringe type: " + _name);
      return false;
    }
  }
  Events::Post<EventID::OnSelectSpawnItem>(this);
  IsSelected(true);
  switch (_specialize) {
    case SpawnItemSpecialize::Spawnable:
      Events::Post<EventID::OnChangeSpawnItem>(spawnTemplate);
      Events::Post<EventID::OnChangeWeapon>(WeaponType::SpawnGun);
      HighlightSpawnGun(true);
      break;
    case SpawnItemSpecialize::ToolGun:
      Events::Post<EventID::OnChangeWeapon>(WeaponType::ToolGun);
      Events::Post<EventID::OnChangeToolGunImage>(_color);
      // Dereferencing is valid here because the check at the top has already returned for a
      // ToolGun entry without a syringe.
      Events::Post<EventID::OnChangeSyringeType>(*syringe);
      HighlightSpawnGun(false);
      break;
    case SpawnItemSpecialize::FlameThrower: SelectWeapon(WeaponType::FlameThrower); break;
    case SpawnItemSpecialize::WaterGun: SelectWeapon(WeaponType::WaterGun); break;
    case SpawnItemSpecialize::Nextbot: {
      Events::Post<EventID::OnChangeSpawnItem>(spawnTemplate);
      NextbotSpawnData data;
      // The item type becomes a nextbot type by its number alone, so the nextbot entries of both
      // enums must keep equal values; renumbering one of them would announce the wrong kind.
      data.type = NextbotType(int(_type));
      Events::Post<EventID::OnChangeSpawnNextbot>(data);
      Events::Post<EventID::OnChangeWeapon>(WeaponType::SpawnGun);
      break;
    }
    case SpawnItemSpecialize::PortalGun: SelectWeapon(WeaponType::PortalGun); break;
    case SpawnItemSpecialize::ImageUpload: {
      // The uploaded-images screen is made by its own part of the game; open it when it exists.
      UIManager* ui = UIManager::Ins();
      if (UICanvas* screen = ui ? ui->Loaded("UIUploadImage") : nullptr) {
        screen->Setup();
        screen->Open();
      } else {
        eng::Log::Warning("spawn menu: the uploaded-images screen is not loaded");
      }
      break;
    }
    // Still counts as a choice: the frame is lit and true is returned, but no item or weapon is
    // announced.
    case SpawnItemSpecialize::None: break;
    case SpawnItemSpecialize::BalloonGun: SelectWeapon(WeaponType::BalloonGun); break;
    case SpawnItemSpecialize::WormThumper: SelectWeapon(WeaponType::WormThumper); break;
  }
  return true;
}
