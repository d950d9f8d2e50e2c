/*
 * Runs the death screen as a short sequence: opening it shows the flash, and a timed routine then
 * swaps the flash for the button panel. From there each button closes the screen and moves the
 * game on, to the main menu, to a reset level, or back into play with a revive event. The first
 * two act at once, while continuing waits for the result of the rewarded ad.
 */
#include "core/ui/hud/UIDead.h"

#include "core/events/EventDispatcher.h"
#include "core/game/GameManager.h"
#include "core/level/LevelManager.h"
#include "core/types/IRewardedAds.h"
#include "core/ui/screens/ScreenButtons.h"
#include "core/ui/screens/UIMainMenu.h"
#include "core/ui/screens/UIManager.h"
#include "engine/core/Log.h"

void UIDead::Awake() {
  eng::GameObject& root = *gameObject();
  btnMenu = BindButton(root, "btnMenu", this, &UIDead::OnMenu);
  btnRespawn = BindButton(root, "btnRespawn", this, &UIDead::OnRespawn);
  btnContinue = BindButton(root, "btnContinue", this, &UIDead::OnContinue);
  redScreen = eng::ui::BindObject(root, "redScreen");
  mainPanel = eng::ui::BindObject(root, "mainPanel");
}

void UIDead::Open() {
  UICanvas::Open();
  if (auto* r = redScreen.Get()) r->SetActive(true);
  if (auto* p = mainPanel.Get()) p->SetActive(false);
  StartCoroutine(ShowPanel());
}

// Started by Open; until the wait ends the panel stays hidden, so its buttons cannot be tapped
// during the flash.
eng::Routine UIDead::ShowPanel() {
  co_await eng::WaitSeconds{flashTime};
  if (auto* r = redScreen.Get()) r->SetActive(false);
  if (auto* p = mainPanel.Get()) p->SetActive(true);
  UIManager::Ins()->ActivePlayerUI(false);
}

void UIDead::OnMenu() {
  PlayClickSound();
  CloseDirectly();
  UIManager::Ins()->OpenUI<UIMainMenu>();
  LevelManager::Ins()->OnBackToMainMenu();
  GameManager::ChangeState(GameState::MainMenu);
  // The interstitial and banner advertisements are asked for here once the ads service has them.
}

void UIDead::OnRespawn() {
  PlayClickSound();
  CloseDirectly();
  LevelManager::Ins()->ResetLevel(0);
  eng::Log::Info("Change game state editor");
  GameManager::ChangeState(GameState::Editor);
}

void UIDead::OnContinue() {
  PlayClickSound();
  // The callback holds a handle, not this, because the screen may be gone when the ad ends. A
  // refused or unfinished ad returns early and leaves the screen open, so the other buttons remain
  // usable.
  eng::Handle<UIDead> self(this);
  RewardedAds::Show("ReviveSandbox", [self](bool granted) {
    UIDead* screen = self.Get();
    if (!screen || !granted) return;
    screen->CloseDirectly();
    Events::Post<EventID::OnPlayerReviveAds>(GameMode::Sandbox);
    eng::Log::Info("Change game state editor");
    GameManager::ChangeState(GameState::Editor);
  });
}
