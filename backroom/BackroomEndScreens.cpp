/*
 * Ends a backroom round from its two closing screens and carries the player on from there. Both
 * screens bind their widgets by name in Awake; their menu and restart buttons play the click,
 * close the screen and call the shared functions, which clear the round before they change the
 * game state. The dead screen also runs a timed flash before its buttons appear. Its ad path
 * bypasses the shared functions, so the same round goes on with its nextbots and key count.
 */
#include "backroom/BackroomEndScreens.h"

#include "backroom/BackroomManager.h"
#include "core/events/EventDispatcher.h"
#include "core/game/GameManager.h"
#include "core/level/LevelManager.h"
#include "core/ui/screens/ScreenButtons.h"
#include "core/ui/screens/UIMainMenu.h"
#include "core/ui/screens/UIManager.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "services/ads/AdsService.h"

namespace BackroomEnd {

void ToMenu() {
  UIManager* ui = UIManager::Ins();
  if (ui) {
    ui->OpenUI<UIMainMenu>();
    ui->CloseUI("UIBackroom");
  }
  if (BackroomManager* m = BackroomManager::Exists() ? BackroomManager::Ins() : nullptr) m->OnClear();
  // As from the sandbox's death screen: the map goes, so the menu shows over its backdrop.
  if (LevelManager* levels = LevelManager::Exists() ? LevelManager::Ins() : nullptr) levels->OnBackToMainMenu();
  GameManager::ChangeState(GameState::MainMenu);
  // The interstitial and the banner come with the ads service's other formats.
}

void Restart() {
  if (LevelManager* levels = LevelManager::Exists() ? LevelManager::Ins() : nullptr) levels->ResetLevel(0);
  // The manager also clears on OnResetLevel. Clearing a round that is already cleared finds no
  // listed nextbots and sets the key count to 0 again.
  if (BackroomManager* m = BackroomManager::Exists() ? BackroomManager::Ins() : nullptr) m->OnClear();
  GameManager::ChangeState(GameState::BackroomPrepare);
  if (UIManager* ui = UIManager::Ins()) ui->OpenUI("UIBackroom");
}

}  // namespace BackroomEnd

// --- dead screen ---

void UIDeadBackroom::Awake() {
  eng::GameObject& root = *gameObject();
  redScreen = eng::ui::BindObject(root, "redScreen");
  mainPanel = eng::ui::BindObject(root, "mainPanel");
  btnRespawn = BindButton(root, "btnRespawn", this, &UIDeadBackroom::OnRespawn);
  btnContinue = BindButton(root, "btnContinue", this, &UIDeadBackroom::OnContinue);
  btnMenu = BindButton(root, "btnMenu", this, &UIDeadBackroom::OnMenu);
}

void UIDeadBackroom::Open() {
  UICanvas::Open();
  // A routine left from an earlier opening would otherwise finish its wait now and cut the new red
  // flash short.
  StopAllCoroutines();
  if (auto* r = redScreen.Get()) r->SetActive(true);
  if (auto* p = mainPanel.Get()) p->SetActive(false);
  StartCoroutine(ShowPanel());
}

eng::Routine UIDeadBackroom::ShowPanel() {
  co_await eng::WaitSeconds{flashTime};
  // The handles are read again after the wait, because either object may have been destroyed in
  // the meantime.
  if (auto* r = redScreen.Get()) r->SetActive(false);
  if (auto* p = mainPanel.Get()) p->SetActive(true);
  if (UIManager* ui = UIManager::Ins()) ui->ActivePlayerUI(false);
}

void UIDeadBackroom::OnMenu() {
  PlayClickSound();
  CloseDirectly();
  BackroomEnd::ToMenu();
}

void UIDeadBackroom::OnRespawn() {
  PlayClickSound();
  CloseDirectly();
  BackroomEnd::Restart();
}

void UIDeadBackroom::OnContinue() {
  PlayClickSound();
  // The ad can finish after this screen is gone, so the callback keeps a handle and looks the
  // screen up when it runs.
  eng::Handle<UIDeadBackroom> self(this);
  AdsService::ShowRewarded("ReviveBackroom", [self](bool granted) {
    UIDeadBackroom* screen = self.Get();
    // A refused or missing ad keeps the screen and its three choices.
    if (!screen || !granted) return;
    screen->CloseDirectly();
    if (auto* hub = EventDispatcher::Ins()) hub->Post<EventID::OnPlayerReviveAds>(GameMode::Backroom);
    // The death had put the state to BackroomPrepare, in which keys refuse to be collected; from
    // here they count again.
    GameManager::ChangeState(GameState::Backroom);
  });
}

// --- win screen ---

void UIWinBackroom::Awake() {
  eng::GameObject& root = *gameObject();
  btnRespawn = BindButton(root, "btnRespawn", this, &UIWinBackroom::OnRespawn);
  btnMenu = BindButton(root, "btnMenu", this, &UIWinBackroom::OnMenu);
}

void UIWinBackroom::OnMenu() {
  PlayClickSound();
  CloseDirectly();
  BackroomEnd::ToMenu();
}

void UIWinBackroom::OnRespawn() {
  PlayClickSound();
  CloseDirectly();
  BackroomEnd::Restart();
}
