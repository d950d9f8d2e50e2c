#include "core/ui/screens/ScreenButtons.h"

#include "core/audio/AudioManager.h"
#include "core/game/GameManager.h"
#include "core/level/LevelManager.h"
#include "core/ui/hud/UIGameplay.h"
#include "core/ui/screens/UIMainMenu.h"
#include "core/ui/screens/UIManager.h"

void PlayClickSound() {
  if (AudioManager* a = AudioManager::Ins()) a->PlaySFX(SFXType::ButtonClick);
}

void ReturnToMainMenu() {
  GameManager::ChangeState(GameState::MainMenu);
  UIManager* ui = UIManager::Ins();
  if (!ui) return;
  ui->CloseAll();
  ui->CloseUI<UIGameplay>();
  ui->CloseUI("UIBackroom");
  ui->CloseUI("UIPropHunt");
  if (LevelManager* levels = LevelManager::Ins()) levels->OnBackToMainMenu();
  // The menu opens after the reset: its OnBackToMainMenu stops the body the reset put back.
  ui->OpenUI<UIMainMenu>();
  ui->ActivePlayerUI(false);
  // The interstitial and banner advertisements are asked for here once the ads service has them.
}
