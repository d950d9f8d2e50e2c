/*
 * Binds the three choices on waking, and each opening starts a coroutine that swaps the flash for
 * the panel. Menu and Respawn close the screen first and then hand over to BackroomEnd. Continue
 * leaves everything to the ad's callback, which announces the revival before it puts the game back
 * in the Backroom state.
 */
#include "backroom/UIDeadBackroom.h"

#include "backroom/BackroomEnd.h"
#include "core/events/EventDispatcher.h"
#include "core/game/GameManager.h"
#include "core/ui/screens/ScreenButtons.h"
#include "core/ui/screens/UIManager.h"
#include "engine/ui/LayoutLoader.h"
#include "core/types/IRewardedAds.h"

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
  // A flash still waiting from an earlier opening would otherwise bring up the panel too soon in
  // this one.
  StopAllCoroutines();
  if (auto* r = redScreen.Get()) r->SetActive(true);
  if (auto* p = mainPanel.Get()) p->SetActive(false);
  StartCoroutine(ShowPanel());
}

eng::Routine UIDeadBackroom::ShowPanel() {
  co_await eng::WaitSeconds{flashTime};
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
  // The ad's answer can come after this screen is destroyed, so the callback holds a handle and
  // looks the screen up again.
  eng::Handle<UIDeadBackroom> self(this);
  RewardedAds::Show("ReviveBackroom", [self](bool granted) {
    UIDeadBackroom* screen = self.Get();
    // A refused or missing ad keeps the screen and its three choices.
    if (!screen || !granted) return;
    screen->CloseDirectly();
    if (auto* hub = EventDispatcher::Ins()) hub->Post<EventID::OnPlayerReviveAds>(GameMode::Backroom);
    GameManager::ChangeState(GameState::Backroom);
  });
}
