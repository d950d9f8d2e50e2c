#pragma once
// The HUD over every sandbox map: the three weapon buttons (spawn gun, main gun with a double
// tap for the crowbar, the map's special gun), the spawn menu, settings, presets and clear
// buttons, drive and exit, the health read-out with its red flash, and the control layouts
// (on foot, car, tank, plane, rocket), exactly one of which shows at a time.
#include <string>

#include "core/types/WeaponType.h"
#include "core/ui/screens/UICanvas.h"
#include "engine/core/Image.h"

#include "core/game/GameState.h"
#include "engine/ui/Button.h"
#include <any>

#include "engine/ui/DragPad.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UIGameplay : public UICanvas {
 public:
  eng::Handle<eng::ui::Button> btnEditor, btnSpawnGun, btnMainGun, btnSpecialGun, btnSetting;
  /// The control layouts: on foot, car, tank, guided rocket, plane.
  eng::Handle<eng::GameObject> playerUI, carUI, tankUI, rocketUI, planeUI;
  eng::Handle<eng::ui::Button> btnDrive, btnExit;
  /// The touch-drag pad read by the free camera, the plane and the guided rocket.
  eng::Handle<eng::ui::DragPad> dragInput;
  eng::Handle<eng::GameObject> moveButton;
  eng::Handle<eng::ui::Button> btnReloadWorm, btnSavePreset;
  eng::Handle<eng::ui::Image> imageBtnMove, mainGunImage, specialGunImage;
  eng::Handle<eng::ui::Text> txtMainGunBullet, txtSpawnWormBullet;
  eng::Handle<eng::ui::Button> btnClear;
  eng::Handle<eng::GameObject> gravyGunHighlight, mainGunHighlight, spawnWormHighlight;
  eng::Handle<eng::ui::Image> healthBar;
  eng::Handle<eng::ui::Text> txtHealth;
  eng::Handle<eng::GameObject> redScreen;
  /// Rotation controls for a grabbed object.
  eng::Handle<eng::GameObject> objectDragRotation;
  eng::Handle<eng::GameObject> bombNotice;
  int currentHealth = 100;
  eng::RoutineHandle healthWarning;
  float doubleClickThreshold = 0.5f;
  /// Game time of the last main-gun tap (far in the past at first).
  float lastClickTime = -1000.f;
  bool doubleClickDetected = false;
  bool isMelee = false;
  WeaponType mainGunWeapon = WeaponType::Handgun01;
  eng::ImagePtr cachedMainGunSprite;
  bool isOutOfAmmoWorm = false;

  bool IsMelee() const { return isMelee; }
  eng::ui::DragPad* DragInput() const { return dragInput.Get(); }
  WeaponType SpawnGunWeapon() const { return spawnGunWeapon_; }
  WeaponType SpecialGunWeapon() const { return specialGunWeapon_; }

  /// The spawn-gun button now selects `weapon` (a tap posts it, highlights the button and hides
  /// the worm refill).
  void RegisterSpawnGun(WeaponType weapon);
  /// The main-gun button now selects `weapon`; caches its picture.
  void RegisterMainGun(WeaponType weapon);
  /// The special-gun button now selects `weapon` (a tap posts it, highlights the button and shows
  /// the refill while the worm thumper is empty); the worm text shows only for the worm thumper;
  /// sets the button's picture.
  void RegisterSpecialGun(WeaponType weapon);
  /// Single tap selects the main gun; a second tap within doubleClickThreshold toggles the crowbar.
  void OnMainGunButtonClick();
  /// Switches between the main gun and the crowbar.
  void ToggleMainGunAndMelee();

  /// Hides every control layout, the exit button and the shared player controls.
  void HideControlUI();
  /// On-foot layout plus the shared player controls.
  void ActivePlayerUI();
  void ActiveCarUI();
  void ActiveTankUI();
  /// The rocket layout only.
  void ActiveRocketUI();
  /// The plane layout and the exit button (the plane controls come with the plane).
  void ActivePlaneUI();
  void SetDriveActive(bool active);
  void EnableMoveButton(bool enable);
  void ChangeMoveButtonColor(const eng::Color& color);
  void UpdateMainGunBullet(const std::string& text);
  void UpdateSpawnWormBullet(const std::string& text);
  void ActiveTextGunBullet(bool active);
  void ChangeMainGunImage(const eng::ImagePtr& picture);
  void ChangeMainGunImage(WeaponType weapon);
  void ChangeMainGunToCachedImage();
  void ChangeSpecialGunImage(WeaponType weapon);
  void GravyGunHighlight();
  void MainGunHighlight();
  void SpawnWormHighlight();
  void DeactiveHighlight();
  void MainGunHighlightOff();
  /// Flashes red when health dropped while the health bar shows; shows the new value.
  void UpdateHealthUI(int health);
  /// Main gun back to Handgun01, not melee, and the spawn gun selected.
  void ResetState();
  void ShowBombNotice();
  /// The worm thumper ran empty: offer the refill.
  void ShowReloadSpawnWormButton();

  /// Which control layout shows ("player", "car", "tank", "rocket", "plane" or "" for none).
  std::string ActiveLayout() const;

  /// Binds the widgets and buttons, registers the event listeners and the default weapons
  /// (spawn gun, Handgun01, ice gun).
  void Awake() override;
  void Start() override;
  /// Plays the sandbox music.
  void Open() override;

 private:
  void OnEditor();
  void OnSetting();
  void OnClear();
  void OnDrive();
  void OnExit();
  void OnSpawnGun();
  void OnSpecialGun();
  void OnReloadWorm();
  void OnSavePreset();
  void OnClaimWeapon(WeaponType weapon);
  void OnFiringRocket(eng::GameObject* rocket);
  void OnRocketExploded();
  void OnPlayerRevive(GameMode mode);
  void OnPlayerReviveAds(GameMode mode);
  void OnChangeMainGunImage(eng::ImagePtr picture);
  void OnSetMelee(bool melee);
  void OnUpdateMainGunBullet(std::string text);
  void OnUpdateSpawnWormBullet(std::string text);
  void OnActiveTextGunBullet(bool active);
  void ShowLayout(eng::GameObject* layout, bool exitButton);
  void SetWeaponPicture(eng::ui::Image* image, WeaponType weapon);
  eng::Routine RedFlash();

  WeaponType spawnGunWeapon_ = WeaponType::SpawnGun;
  WeaponType specialGunWeapon_ = WeaponType::IceGun;
};
