/*
 * Keeps the sandbox HUD in step with the game, with taps going out as events and game events
 * coming back in to change what is shown. The weapon buttons post the weapon registered for them,
 * so registering changes what a later tap selects and does not itself switch the weapon in hand.
 * Control layouts all pass through ShowLayout, which hides everything before it shows one. Awake
 * has to run first, since it binds the widgets, adds the listeners and registers the starting
 * weapons. Widgets are reached through handles that are tested before use, so one that is absent
 * is skipped.
 */
#include "core/ui/hud/UIGameplay.h"

#include "core/ui/preset/UISavePreset.h"
#include "core/audio/AudioManager.h"
#include "core/audio/StoredValues.h"
#include "core/data/DataManager.h"
#include "core/events/EventDispatcher.h"
#include "core/game/GameManager.h"
#include "core/game/GameState.h"
#include "core/level/LevelManager.h"
#include "core/types/IRewardedAds.h"
#include "core/ui/screens/ScreenButtons.h"
#include "core/ui/screens/ScreenNames.h"
#include "core/ui/screens/UILoading.h"
#include "core/ui/screens/UIManager.h"
#include "core/ui/screens/UISetting.h"
#include "core/util/Utilities.h"
#include "engine/core/Time.h"
#include "engine/ui/DragPad.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace {

void SetActive(const eng::Handle<eng::GameObject>& h, bool on) {
  if (eng::GameObject* go = h.Get()) go->SetActive(on);
}

// Switches the whole object the component sits on, not just the component. GameObject handles
// still go to the overload above, because a non-template function wins over an equally good
// template.
template <class T>
void SetActive(const eng::Handle<T>& h, bool on) {
  if (T* c = h.Get()) c->gameObject()->SetActive(on);
}

// The caption under a weapon picture: "IceGun" → "Ice Gun".
void SetCaption(eng::ui::Image* image, WeaponType weapon) {
  // The caption is a sibling of the picture: it is looked up as the child named Caption of the
  // image's parent. If the image, parent, child or text is absent, nothing changes.
  if (!image) return;
  if (eng::Transform* t = image->transform().Parent())
    if (eng::Transform* c = t->Find("Caption"))
      if (auto* text = c->gameObject()->GetComponent<eng::ui::Text>()) text->text = Utilities::BeautifyText(eng::EnumName(weapon));
}

}  // namespace

void UIGameplay::Awake() {
  using eng::ui::Bind;
  using eng::ui::BindObject;
  eng::GameObject& root = *gameObject();
  btnEditor = BindButton(root, "btnEditor", this, &UIGameplay::OnEditor);
  btnSpawnGun = BindButton(root, "btnSpawnGun", this, &UIGameplay::OnSpawnGun);
  btnMainGun = BindButton(root, "btnMainGun", this, &UIGameplay::OnMainGunButtonClick);
  btnSpecialGun = BindButton(root, "btnSpecialGun", this, &UIGameplay::OnSpecialGun);
  btnSetting = BindButton(root, "btnSetting", this, &UIGameplay::OnSetting);
  playerUI = BindObject(root, "playerUI");
  carUI = BindObject(root, "carUI");
  tankUI = BindObject(root, "tankUI");
  rocketUI = BindObject(root, "rocketUI");
  planeUI = BindObject(root, "planeUI");
  btnDrive = BindButton(root, "btnDrive", this, &UIGameplay::OnDrive);
  btnExit = BindButton(root, "btnExit", this, &UIGameplay::OnExit);
  dragInput = Bind<eng::ui::DragPad>(root, "dragInput");
  moveButton = BindObject(root, "moveButton");
  btnReloadWorm = BindButton(root, "btnReloadWorm", this, &UIGameplay::OnReloadWorm);
  btnSavePreset = BindButton(root, "btnSavePreset", this, &UIGameplay::OnSavePreset);
  imageBtnMove = Bind<eng::ui::Image>(root, "imageBtnMove");
  mainGunImage = Bind<eng::ui::Image>(root, "mainGunImage");
  specialGunImage = Bind<eng::ui::Image>(root, "specialGunImage");
  txtMainGunBullet = Bind<eng::ui::Text>(root, "txtMainGunBullet");
  txtSpawnWormBullet = Bind<eng::ui::Text>(root, "txtSpawnWormBullet");
  btnClear = BindButton(root, "btnClear", this, &UIGameplay::OnClear);
  gravyGunHighlight = BindObject(root, "gravyGunHighlight");
  mainGunHighlight = BindObject(root, "mainGunHighlight");
  spawnWormHighlight = BindObject(root, "spawnWormHighlight");
  healthBar = Bind<eng::ui::Image>(root, "healthBar");
  txtHealth = Bind<eng::ui::Text>(root, "txtHealth");
  redScreen = BindObject(root, "redScreen");
  objectDragRotation = BindObject(root, "objectDragRotation");
  bombNotice = BindObject(root, "bombNotice");
  // The bomb notice asks whether blasts should push the player; either answer is stored.
  if (eng::GameObject* notice = bombNotice.Get()) {
    // The listeners keep a handle rather than the raw pointer, so a tap after the notice is
    // destroyed does not touch freed memory.
    eng::Handle<eng::GameObject> h(notice);
    // One pass per answer: false wires the No button and true the Yes button. Each tap writes both
    // the stored value and the running flag, so the two agree from then on.
    for (bool yes : {false, true})
      if (auto* b = eng::ui::Bind<eng::ui::Button>(*notice, yes ? "btnBombNoticeYes" : "btnBombNoticeNo"))
        b->onClick.AddListener([h, yes] {
          PlayClickSound();
          StoredValues::SetBombImpact(yes);
          GameManager::IsBombImpact = yes;
          if (h) h->SetActive(false);
        });
  }

  EventDispatcher* hub = EventDispatcher::Ins();
  hub->Listen<EventID::OnClaimWeapon>(this, &UIGameplay::OnClaimWeapon);
  hub->Listen<EventID::OnFiringRocket>(this, &UIGameplay::OnFiringRocket);
  hub->Listen<EventID::OnRocketExploded>(this, &UIGameplay::OnRocketExploded);
  hub->Listen<EventID::OnPlayerRevive>(this, &UIGameplay::OnPlayerRevive);
  hub->Listen<EventID::OnPlayerReviveAds>(this, &UIGameplay::OnPlayerReviveAds);
  hub->Listen<EventID::ActiveTextGunBullet>(this, &UIGameplay::OnActiveTextGunBullet);
  hub->Listen<EventID::ChangeMainGunImage>(this, &UIGameplay::OnChangeMainGunImage);
  hub->Listen<EventID::ChangeMainGunToCachedImage>(this, &UIGameplay::ChangeMainGunToCachedImage);
  hub->Listen<EventID::SetMelee>(this, &UIGameplay::OnSetMelee);
  hub->Listen<EventID::UpdateMainGunBullet>(this, &UIGameplay::OnUpdateMainGunBullet);
  hub->Listen<EventID::UpdateSpawnWormBullet>(this, &UIGameplay::OnUpdateSpawnWormBullet);

  // The default weapons are registered at creation rather than on the first shown frame: the
  // HUD is preloaded hidden, and a first-frame registration would undo the special gun the
  // loading screen sets for the map in the frame the HUD first opens.
  RegisterSpawnGun(WeaponType::SpawnGun);
  RegisterMainGun(WeaponType::Handgun01);
  RegisterSpecialGun(WeaponType::IceGun);
}

void UIGameplay::Start() { UICanvas::Start(); }

void UIGameplay::Open() {
  UICanvas::Open();
  AudioManager::Ins()->PlayBGM(BGMType::Sandbox);
}

// --- weapon buttons ---

void UIGameplay::RegisterSpawnGun(WeaponType weapon) { spawnGunWeapon_ = weapon; }

// Sets the caption and fills the picture cache but leaves the shown picture alone; to change that
// too, follow with ChangeMainGunToCachedImage or ChangeMainGunImage, as ResetState and the revive
// handlers do. The cache is emptied first so that a weapon with no stat or sprite does not inherit
// the previous weapon's picture.
void UIGameplay::RegisterMainGun(WeaponType weapon) {
  mainGunWeapon = weapon;
  cachedMainGunSprite = nullptr;
  if (DataManager::Exists())
    if (const WeaponStat* stat = DataManager::Ins()->WeaponData().GetWeaponStat(weapon))
      if (auto sprite = eng::ui::Sprites::Find(stat->sprite)) cachedMainGunSprite = sprite->image;
  SetCaption(mainGunImage.Get(), weapon);
}

void UIGameplay::RegisterSpecialGun(WeaponType weapon) {
  specialGunWeapon_ = weapon;
  SetActive(txtSpawnWormBullet, weapon == WeaponType::WormThumper);
  ChangeSpecialGunImage(weapon);
}

void UIGameplay::OnSpawnGun() {
  Events::Post<EventID::OnChangeWeapon>(spawnGunWeapon_);
  GravyGunHighlight();
  SetActive(btnReloadWorm, false);
}

void UIGameplay::OnSpecialGun() {
  Events::Post<EventID::OnChangeWeapon>(specialGunWeapon_);
  SpawnWormHighlight();
  // The other two weapon buttons hide the refill button but leave isOutOfAmmoWorm set, so the
  // offer comes back here when the special gun is picked again.
  SetActive(btnReloadWorm, isOutOfAmmoWorm);
}

// With the threshold at 0.5, taps at 10.0, 10.3 and 10.6 give main gun, crowbar, main gun. The
// third is also within 0.5 of the second, but doubleClickDetected is already set, so it counts as
// a single tap and clears the mark. A fourth at 10.9 would then toggle again.
void UIGameplay::OnMainGunButtonClick() {
  SetActive(btnReloadWorm, false);
  float now = eng::Time::GameTime();
  if (now - lastClickTime <= doubleClickThreshold && !doubleClickDetected) {
    doubleClickDetected = true;
    ToggleMainGunAndMelee();
  } else {
    doubleClickDetected = false;
    Events::Post<EventID::OnChangeWeapon>(mainGunWeapon);
    isMelee = false;
  }
  // Stored on both paths, so the gap is measured from the latest tap and not from the first of a
  // series.
  lastClickTime = now;
}

// When a double tap leads here, its first tap has already cleared isMelee, so the result is the
// crowbar unless something set the flag between the two taps.
void UIGameplay::ToggleMainGunAndMelee() {
  if (isMelee) {
    Events::Post<EventID::OnChangeWeapon>(mainGunWeapon);
    isMelee = false;
  } else {
    Events::Post<EventID::OnChangeWeapon>(WeaponType::Crowbar);
    isMelee = true;
  }
}

// --- other buttons ---

void UIGameplay::OnEditor() {
  PlayClickSound();
  // The interstitial before the spawn menu comes with the ads.
  UIManager::Ins()->OpenUI(kSpawnMenuScreen);
}

void UIGameplay::OnSetting() {
  PlayClickSound();
  UIManager::Ins()->OpenUI<UISetting>();
}

void UIGameplay::OnClear() {
  PlayClickSound();
  LevelManager::Ins()->ClearAll();
}

void UIGameplay::OnDrive() {
  PlayClickSound();
  Events::Post<EventID::OnTryDriving>();
}

void UIGameplay::OnExit() {
  PlayClickSound();
  Events::Post<EventID::OnTryExit>();
  // The on-foot layout returns straight after the event is posted, whatever its listeners decide.
  ActivePlayerUI();
}

void UIGameplay::OnReloadWorm() {
  // The ad result may come after the HUD is destroyed, hence the handle. Without a grant nothing
  // changes: the button stays up and the flag stays set, so the player can ask again.
  eng::Handle<UIGameplay> self(this);
  RewardedAds::Show("ReloadWorm", [self](bool granted) {
    UIGameplay* hud = self.Get();
    if (!hud || !granted) return;
    Events::Post<EventID::RefillSpawnWormBullet>();
    SetActive(hud->btnReloadWorm, false);
    // This sets the read-out alone; the ammunition is left to the listeners of
    // RefillSpawnWormBullet. The text has to match the amount they refill.
    hud->UpdateSpawnWormBullet("3");
    hud->isOutOfAmmoWorm = false;
  });
}

// --- layouts ---

void UIGameplay::HideControlUI() {
  // The drag pad is not part of this: it keeps its state until ShowLayout sets it.
  for (auto* h : {&rocketUI, &playerUI, &carUI, &tankUI, &planeUI}) SetActive(*h, false);
  SetActive(btnExit, false);
  UIManager::Ins()->ActivePlayerUI(false);
}

// Hiding comes first, so whichever layout was up is gone before the new one shows and two cannot
// overlap. The exit button is set afterwards because HideControlUI has just turned it off. A null
// layout leaves all five hidden.
void UIGameplay::ShowLayout(eng::GameObject* layout, bool exitButton) {
  HideControlUI();
  if (layout) layout->SetActive(true);
  SetActive(btnExit, exitButton);
  // The drag pad steers vehicles, the plane and the rocket; on foot it would cover the player's
  // own look pad and buttons, which sit under the HUD.
  if (eng::ui::DragPad* pad = dragInput.Get()) pad->gameObject()->SetActive(layout != playerUI.Get());
}

void UIGameplay::ActivePlayerUI() {
  ShowLayout(playerUI.Get(), false);
  // Must follow ShowLayout, which turns the shared player controls off through HideControlUI; in
  // the other order the player would be left on foot without them.
  UIManager::Ins()->ActivePlayerUI(true);
}
void UIGameplay::ActiveCarUI() { ShowLayout(carUI.Get(), true); }
void UIGameplay::ActiveTankUI() { ShowLayout(tankUI.Get(), true); }
// There is no exit button here because the rocket layout ends by event: OnRocketExploded brings
// back the on-foot one.
void UIGameplay::ActiveRocketUI() { ShowLayout(rocketUI.Get(), false); }
void UIGameplay::ActivePlaneUI() { ShowLayout(planeUI.Get(), true); }

std::string UIGameplay::ActiveLayout() const {
  const std::pair<const eng::Handle<eng::GameObject>*, const char*> layouts[] = {
      {&playerUI, "player"}, {&carUI, "car"}, {&tankUI, "tank"}, {&rocketUI, "rocket"}, {&planeUI, "plane"}};
  // Tests each layout's own active flag, not its parents', so the answer is the same while the HUD
  // itself is hidden. The first active one in the list wins.
  for (auto [h, name] : layouts)
    if (h->Get() && h->Get()->ActiveSelf()) return name;
  return "";
}

void UIGameplay::SetDriveActive(bool active) { SetActive(btnDrive, active); }
void UIGameplay::EnableMoveButton(bool enable) { SetActive(moveButton, enable); }
void UIGameplay::ChangeMoveButtonColor(const eng::Color& color) {
  if (auto* img = imageBtnMove.Get()) img->color = color;
}

// --- read-outs ---

void UIGameplay::UpdateMainGunBullet(const std::string& text) {
  if (auto* t = txtMainGunBullet.Get()) t->text = text;
}
void UIGameplay::UpdateSpawnWormBullet(const std::string& text) {
  if (auto* t = txtSpawnWormBullet.Get()) t->text = text;
}
void UIGameplay::ActiveTextGunBullet(bool active) { SetActive(txtMainGunBullet, active); }

void UIGameplay::SetWeaponPicture(eng::ui::Image* image, WeaponType weapon) {
  if (!image) return;
  eng::ui::SpritePtr sprite;
  if (DataManager::Exists())
    if (const WeaponStat* stat = DataManager::Ins()->WeaponData().GetWeaponStat(weapon))
      sprite = eng::ui::Sprites::Find(stat->sprite);
  // Assigned even when null, which happens without a data manager, a stat or a matching sprite;
  // otherwise the button would keep showing the previous weapon.
  image->sprite = sprite;
  // Without a picture the caption alone names the weapon.
  image->color = sprite ? eng::Color::White() : eng::Color(0, 0, 0, 0);
  SetCaption(image, weapon);
}

// Changes the picture only. The caption keeps the name set by RegisterMainGun, whereas the
// WeaponType overload rewrites both.
void UIGameplay::ChangeMainGunImage(const eng::ImagePtr& picture) {
  if (auto* img = mainGunImage.Get()) {
    img->sprite = picture ? eng::ui::Sprites::FromImage(picture) : nullptr;
    img->color = picture ? eng::Color::White() : eng::Color(0, 0, 0, 0);
  }
}
void UIGameplay::ChangeMainGunImage(WeaponType weapon) { SetWeaponPicture(mainGunImage.Get(), weapon); }
void UIGameplay::ChangeMainGunToCachedImage() {
  // An empty cache means no picture was found at registration. The lookup is then tried again, and
  // if it still fails the caption stands alone.
  if (cachedMainGunSprite)
    ChangeMainGunImage(cachedMainGunSprite);
  else
    SetWeaponPicture(mainGunImage.Get(), mainGunWeapon);
}
void UIGameplay::ChangeSpecialGunImage(WeaponType weapon) { SetWeaponPicture(specialGunImage.Get(), weapon); }

// The three highlight methods call this before lighting their own mark, so at most one button
// looks selected.
void UIGameplay::DeactiveHighlight() {
  SetActive(gravyGunHighlight, false);
  SetActive(mainGunHighlight, false);
  SetActive(spawnWormHighlight, false);
}
void UIGameplay::GravyGunHighlight() {
  DeactiveHighlight();
  SetActive(gravyGunHighlight, true);
}
void UIGameplay::MainGunHighlight() {
  DeactiveHighlight();
  SetActive(mainGunHighlight, true);
}
void UIGameplay::SpawnWormHighlight() {
  DeactiveHighlight();
  SetActive(spawnWormHighlight, true);
}
void UIGameplay::MainGunHighlightOff() { SetActive(mainGunHighlight, false); }

// A drop from 100 to 70 flashes and fills the bar to 0.7; a rise from 70 to 90, or the same value
// again, takes the red away at once. The comparison needs the old currentHealth, so that is
// overwritten only after the branch. The fill assumes a full health of 100.
void UIGameplay::UpdateHealthUI(int health) {
  eng::ui::Image* bar = healthBar.Get();
  if (health < currentHealth && bar && bar->gameObject()->ActiveInHierarchy()) {
    // Without stopping the earlier flash, a second hit 0.3 seconds after the first would lose its
    // red after 0.2 seconds, when the first routine woke and hid the screen.
    if (healthWarning.IsValid()) StopCoroutine(healthWarning);
    healthWarning = StartCoroutine(RedFlash());
  } else {
    // A flash still waiting is not stopped here; when it wakes it hides a screen that is already
    // hidden, which does no harm.
    SetActive(redScreen, false);
  }
  currentHealth = health;
  if (auto* t = txtHealth.Get()) t->text = std::to_string(health);
  if (bar) bar->SetFillAmount(float(health) / 100.f);
}

eng::Routine UIGameplay::RedFlash() {
  SetActive(redScreen, true);
  co_await eng::WaitSeconds{0.5f};
  SetActive(redScreen, false);
}

// Registration has to come before ChangeMainGunToCachedImage, which reads the cache and weapon it
// sets. The spawn gun is posted last, as the weapon to hold.
void UIGameplay::ResetState() {
  RegisterMainGun(WeaponType::Handgun01);
  isMelee = false;
  ChangeMainGunToCachedImage();
  Events::Post<EventID::OnChangeWeapon>(WeaponType::SpawnGun);
}

void UIGameplay::ShowBombNotice() { SetActive(bombNotice, true); }

void UIGameplay::ShowReloadSpawnWormButton() {
  SetActive(btnReloadWorm, true);
  // Remembers the empty state after the button is hidden by a switch to another gun; OnSpecialGun
  // reads it. A granted refill and both revive handlers clear it.
  isOutOfAmmoWorm = true;
}

// --- events ---

void UIGameplay::OnClaimWeapon(WeaponType weapon) { RegisterMainGun(weapon); }

void UIGameplay::OnFiringRocket(eng::GameObject*) {
  // The rocket steers by the look input the Stinger hands it; the HUD swaps to its controls.
  ActiveRocketUI();
}

void UIGameplay::OnRocketExploded() { ActivePlayerUI(); }

// Drops a claimed main gun back to the handgun, and marks the spawn gun as selected with the
// bullet text off. It only updates the HUD: no weapon change is posted, so the weapon in hand is
// left to other code. Revives in other modes are ignored.
void UIGameplay::OnPlayerRevive(GameMode mode) {
  if (mode != GameMode::Sandbox) return;
  RegisterMainGun(WeaponType::Handgun01);
  ChangeMainGunImage(WeaponType::Handgun01);
  ActiveTextGunBullet(false);
  GravyGunHighlight();
  SetActive(btnReloadWorm, false);
  // Cleared along with the button; if it stayed set, the next special-gun tap would offer a refill
  // again.
  isOutOfAmmoWorm = false;
}

// The paid-for revive differs from the plain one in its reward: the main gun becomes the Stinger,
// its bullet text shows and the main-gun button is the one highlighted.
void UIGameplay::OnPlayerReviveAds(GameMode mode) {
  if (mode != GameMode::Sandbox) return;
  RegisterMainGun(WeaponType::Stinger);
  ChangeMainGunImage(WeaponType::Stinger);
  ActiveTextGunBullet(true);
  MainGunHighlight();
  SetActive(btnReloadWorm, false);
  isOutOfAmmoWorm = false;
}

void UIGameplay::OnChangeMainGunImage(eng::ImagePtr picture) { ChangeMainGunImage(picture); }
// Lets other code correct the flag without a weapon change being posted, so the next toggle starts
// from the right side.
void UIGameplay::OnSetMelee(bool melee) { isMelee = melee; }
void UIGameplay::OnUpdateMainGunBullet(std::string text) { UpdateMainGunBullet(text); }
void UIGameplay::OnUpdateSpawnWormBullet(std::string text) { UpdateSpawnWormBullet(text); }
void UIGameplay::OnActiveTextGunBullet(bool active) { ActiveTextGunBullet(active); }

void UIGameplay::OnSavePreset() {
  PlayClickSound();
  if (UIManager* ui = UIManager::Ins()) ui->OpenUI<UISavePreset>();
}
