#include "player/body/SandboxHud.h"

#include "core/game/GameManager.h"
#include "core/ui/hud/UIGameplay.h"
#include "core/ui/screens/UIManager.h"
#include "player/controls/PlayerControlsLayout.h"

namespace SandboxHud {

UIGameplay* Gameplay() {
  if (!UIManager::Exists()) return nullptr;
  UIManager* ui = UIManager::Ins();
  return ui ? ui->GetUI<UIGameplay>() : nullptr;
}

void OpenForPlayer() {
  if (!UIManager::Exists()) return;
  UIManager* ui = UIManager::Ins();
  if (!ui) return;
  // A map picked from the menu goes through the loading screen, which opens the HUD when it
  // closes; opening it here would put it under the loading screen.
  if (ui->IsOpened("UILoading") || GameManager::IsState(GameState::MainMenu)) return;
  ui->OpenUI<UIGameplay>();
  PlayerControlsLayout::RegisterWithScreens();
  ui->ActivePlayerUI(true);
}

void ShowHealth(int health) {
  if (UIGameplay* hud = Gameplay()) hud->UpdateHealthUI(health);
}

}  // namespace SandboxHud
