#include "backroom/BackroomEnd.h"

#include "backroom/BackroomManager.h"
#include "core/game/GameManager.h"
#include "core/level/LevelManager.h"
#include "core/ui/screens/UIMainMenu.h"
#include "core/ui/screens/ScreenNames.h"
#include "core/ui/screens/UIManager.h"

namespace BackroomEnd {

void ToMenu() {
  UIManager* ui = UIManager::Ins();
  if (ui) {
    ui->OpenUI<UIMainMenu>();
    ui->CloseUI(kBackroomHudScreen);
  }
  if (BackroomManager* m = BackroomManager::Exists() ? BackroomManager::Ins() : nullptr) m->OnClear();
  // As from the sandbox's death screen: the map goes, so the menu shows over its backdrop.
  if (LevelManager* levels = LevelManager::Exists() ? LevelManager::Ins() : nullptr) levels->OnBackToMainMenu();
  GameManager::ChangeState(GameState::MainMenu);
  // The interstitial and the banner come with the ads service's other formats.
}

void Restart() {
  if (LevelManager* levels = LevelManager::Exists() ? LevelManager::Ins() : nullptr) levels->ResetLevel(0);
  if (BackroomManager* m = BackroomManager::Exists() ? BackroomManager::Ins() : nullptr) m->OnClear();
  GameManager::ChangeState(GameState::BackroomPrepare);
  if (UIManager* ui = UIManager::Ins()) ui->OpenUI(kBackroomHudScreen);
}

}  // namespace BackroomEnd
