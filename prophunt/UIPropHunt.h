#pragma once
// The prop-hunt HUD: the start and gameplay countdowns, the remaining-props counter, health,
// the red flash, settings, and the side panels (the prop's action panel, the hunter's hint).
#include "core/events/EventDispatcher.h"
#include "core/ui/screens/UICanvas.h"
#include "core/ui/widgets/CountdownTimer.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class HideChar;
class ObjectUI;

class UIPropHunt : public UICanvas {
 public:
  static constexpr float kStartSeconds = 20, kGameplaySeconds = 150;

  eng::Handle<eng::ui::Button> btnSetting;
  eng::Handle<CountdownTimer> startCountdown, gameplayCountdown;
  eng::Handle<ObjectUI> objectUI;
  eng::Handle<eng::ui::Image> healthBar, redFlash;
  eng::Handle<eng::ui::Text> healthText, txtEnemyCount;
  int currentCount = 0;
  eng::Handle<eng::GameObject> propSide, huntSide;

  /// The live HUD, or nullptr.
  static UIPropHunt* Live();

  void Awake() override;
  void OnDestroy() override;
  /// Starts the start countdown (the gameplay one waits for its end) and the mode's music.
  void Open() override;

  void SelectPropSide();
  void SelectHuntSide();
  void UpdateEnemyCount(int count);
  /// A computer prop died: one fewer; at 0 the round is won.
  void OnPropDead();
  /// The prop player died: the round is lost.
  void OnPropPlayerDead();
  void UpdateHealthUI(int hp);
  /// Hands the action panel to the prop player.
  void RegisterObjectUI(HideChar& player);
  void StopCountDown();
  void PauseCountDown();

 private:
  void OnStartCountdownEnd();
  void OnGameplayCountdownEnd();
  void OnResetLevel();
  void OnSetting();
  EventSubscription onReset_;
  int lastHp_ = -1;
};
