#pragma once
// The backroom HUD: the main-gun button (a double tap toggles the crowbar), health, the
// pre-round and round counts, the key counter and compass, the two phase warnings, the key
// notice and the info popup. Opening it starts the pre-round count; the count's end starts
// the round: state Backroom, BackroomGameStart, then the round count with its five marks
// (keys at 147, 112 and 77 s left, the chase at 90 s, the hunt at 30 s).
#include <string>

#include "core/events/EventDispatcher.h"
#include "core/types/WeaponType.h"
#include "core/ui/screens/UICanvas.h"
#include "engine/core/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class AutoFadeText;
class CountdownTimer;
class ShowOutPopup;
class WarningText;
class BackroomKeyIndicator;
class BasePlayer;

class UIBackroom : public UICanvas {
 public:
  /// Remaining-time marks of the round count, in registration order.
  static constexpr float kKeyMarks[3] = {147, 112, 77};
  static constexpr float kChaseMark = 90;
  static constexpr float kHuntMark = 30;

  eng::Handle<eng::ui::Button> btnMainGun;
  eng::Handle<eng::ui::Image> mainGunImage;
  eng::Handle<eng::ui::Text> txtMainGunBullet;
  eng::Handle<eng::ui::Button> btnSetting;
  eng::Handle<CountdownTimer> countdownTimer;
  eng::Handle<CountdownTimer> gameplayCountdown;
  eng::Handle<WarningText> phase1Warning, phase2Warning;
  eng::Handle<AutoFadeText> textKeyNotice;
  eng::Handle<eng::ui::Button> btnInfo;
  eng::Handle<ShowOutPopup> popupInfo;
  eng::Handle<eng::ui::Text> keyCountText;
  eng::Handle<eng::ui::Image> healthBar;
  eng::Handle<eng::ui::Text> txtHealth;
  eng::Handle<eng::GameObject> redScreen;
  eng::Handle<BackroomKeyIndicator> keyIndicator;
  int currentHealth = 100;
  eng::RoutineHandle healthWarning;
  WeaponType mainGunWeapon = WeaponType::Handgun01;
  eng::ImagePtr cachedMainGunSprite;
  float doubleClickThreshold = 0.5f;
  float lastClickTime = -1000.f;
  bool doubleClickDetected = false;
  bool isMelee = false;
  /// The round's two count lengths (from the round's content).
  float prepareTime = 10, gameplayTime = 180;

  bool IsMelee() const { return isMelee; }

  void Open() override;
  void Close(float delay) override;
  void CloseDirectly() override;
  void RegisterMainGun(WeaponType weapon);
  void UpdateHealthUI(int health);
  void ActiveTextGunBullet(bool active);
  void ChangeMainGunImage(const eng::ImagePtr& sprite);
  void ChangeMainGunImage(WeaponType weapon);
  void ChangeMainGunToCachedImage();
  void OnMainGunButtonClick();
  void ToggleMainGunAndMelee();
  void UpdateMainGunBullet(const std::string& text);
  /// Handgun01 as main gun and in hand, not melee (when the mode is entered).
  void ResetState() override;
  void PauseCountdown();
  void NoticeTextKey();
  void UpdateKeyCountText(int n);

  CountdownTimer* PrepareCountdown() const;
  CountdownTimer* GameplayCountdown() const;

  void Awake() override;
  void Start() override;
  /// The desktop main-gun key (2) taps btnMainGun.
  void Update() override;

 private:
  void OnSetting();
  void OnInfo();
  void StartRound();
  void OnGameplayComplete();
  void OnKeyMark();
  void OnChaseMark();
  void OnHuntMark();
  void OnClaimWeapon(WeaponType weapon);
  void OnPlayerRevive(GameMode mode);
  void OnPlayerDeadBackroom(BasePlayer* player);
  void OnPlayerReviveAds(GameMode mode);
  void OnResetLevel();
  void OnChangeMainGunImage(eng::ImagePtr sprite);
  void OnSetMelee(bool melee);
  void OnUpdateMainGunBullet(std::string text);
  eng::Routine RedFlash();
  std::vector<EventSubscription> subs_;
};
