/*
 * Leads the player from the side choice into a round and from its result to the next one or the
 * main menu. The side popup announces the choice, sets up the matching body, then opens the
 * tutorial for hunters or the HUD for props. Opening the HUD starts the start countdown, so the
 * tutorial holds it back until it is closed. The result screens pause the gameplay clock and offer
 * the two ways on.
 */
#include "prophunt/UIPropHuntResults.h"

#include "core/events/EventDispatcher.h"
#include "core/game/GameManager.h"
#include "core/level/LevelManager.h"
#include "core/ui/screens/ScreenButtons.h"
#include "core/ui/screens/UIMainMenu.h"
#include "core/ui/screens/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutLoader.h"
#include "prophunt/UIPropHunt.h"

void UIPropHuntResult::Awake() {
  eng::GameObject& root = *gameObject();
  btnPlayAgain = BindButton(root, "btnPlayAgain", this, &UIPropHuntResult::OnPlayAgain);
  btnMenu = BindButton(root, "btnMenu", this, &UIPropHuntResult::OnMenu);
  mainPanel = eng::ui::BindObject(root, "mainPanel");
}

void UIPropHuntResult::Open() {
  UICanvas::Open();
  BringToFront();
  if (UIPropHunt* hud = UIPropHunt::Live()) hud->PauseCountDown();
  if (IsLose()) {
    if (eng::GameObject* p = mainPanel.Get()) {
      p->transform().SetLocalScale(eng::Vec3(0));
      eng::TweenScale(p->transform(), 1.f, 0.2f);
    }
    if (UIManager* ui = UIManager::Ins()) ui->ActivePlayerUI(false);
  }
}

void UIPropHuntResult::OnPlayAgain() {
  PlayClickSound();
  CloseDirectly();
  // The reset is posted before the HUD opens, so the old round is told to clear before the new
  // start countdown begins. No side is passed on: the HUD keeps the side panel selected last.
  Events::Post<EventID::OnPropHuntGameReset>();
  GameManager::ChangeState(GameState::PropHuntPrepare);
  if (UIManager* ui = UIManager::Ins()) ui->OpenUI<UIPropHunt>();
  // The interstitial advertisement shows here once the ads service offers one.
}

void UIPropHuntResult::OnMenu() {
  PlayClickSound();
  CloseDirectly();
  UIManager* ui = UIManager::Ins();
  // Without a UI manager only this screen closes; the game state and the level stay as they are.
  if (!ui) return;
  GameManager::ChangeState(GameState::MainMenu);
  ui->OpenUI<UIMainMenu>();
  ui->CloseUI<UIPropHunt>();
  if (LevelManager* levels = LevelManager::Ins()) levels->OnBackToMainMenu();
  ui->ActivePlayerUI(false);
  // The interstitial and banner advertisements show here once the ads service offers them.
}

void PopupSelectSidePropHunt::Awake() {
  eng::GameObject& root = *gameObject();
  btnPropSide = BindButton(root, "btnPropSide", this, &PopupSelectSidePropHunt::OnPropSide);
  btnHuntSide = BindButton(root, "btnHuntSide", this, &PopupSelectSidePropHunt::OnHuntSide);
  btnBack = BindButton(root, "btnBack", this, &PopupSelectSidePropHunt::OnBack);
  btnPlay = BindButton(root, "btnPlay", this, &PopupSelectSidePropHunt::OnPlay);
  huntHighlight = eng::ui::BindObject(root, "huntHighlight");
  propHighlight = eng::ui::BindObject(root, "propHighlight");
}

void PopupSelectSidePropHunt::Open() {
  UICanvas::Open();
  BringToFront();
  Select(true);
  if (UIManager* ui = UIManager::Ins()) ui->ActivePlayerUI(false);
}

// Only records and highlights the choice; the body and the level change when OnPlay reads
// isHuntSide.
void PopupSelectSidePropHunt::Select(bool hunt) {
  isHuntSide = hunt;
  if (auto* h = huntHighlight.Get()) h->SetActive(hunt);
  if (auto* p = propHighlight.Get()) p->SetActive(!hunt);
}

void PopupSelectSidePropHunt::OnPropSide() {
  PlayClickSound();
  Select(false);
}

void PopupSelectSidePropHunt::OnHuntSide() {
  PlayClickSound();
  Select(true);
}

// Serves both the button and the back key. The state changes to the main menu even without a UI
// manager, but the menu and the level's return need one.
void PopupSelectSidePropHunt::OnBack() {
  PlayClickSound();
  GameManager::ChangeState(GameState::MainMenu);
  UIManager* ui = UIManager::Ins();
  CloseDirectly();
  if (!ui) return;
  ui->OpenUI<UIMainMenu>();
  if (LevelManager* levels = LevelManager::Ins()) levels->OnBackToMainMenu();
}

void PopupSelectSidePropHunt::OnPlay() {
  PlayClickSound();
  const bool hunt = isHuntSide;
  // The order matters: the side is announced and the player selected before ReinitPlayer sets up
  // the body, with 0 for hunt and 1 for prop, and the next screen opens after that.
  Events::Post<EventID::OnFinishSelectPropHuntSide>(hunt);
  if (GameManager* gm = GameManager::Ins()) gm->SelectPlayer(MapType::PropHunt, hunt);
  if (LevelManager* levels = LevelManager::Ins()) levels->ReinitPlayer(hunt ? 0 : 1);
  UIManager* ui = UIManager::Ins();
  if (ui && hunt) {
    ui->OpenUI<PopupTutPropHunt>();
  } else if (ui) {
    if (UIPropHunt* hud = ui->OpenUI<UIPropHunt>()) hud->SelectPropSide();
  }
  CloseDirectly();
}

void PopupTutPropHunt::Awake() {
  eng::GameObject& root = *gameObject();
  btnClose = BindButton(root, "btnClose", this, &PopupTutPropHunt::OnClose);
  panel = eng::ui::BindObject(root, "panel");
}

void PopupTutPropHunt::Open() {
  UICanvas::Open();
  BringToFront();
  // The button stays off until the panel is fully grown, so an early press cannot start the
  // closing shrink while the growth still runs.
  if (auto* b = btnClose.Get()) b->interactable = false;
  eng::GameObject* p = panel.Get();
  if (!p) {
    // With no panel there is no tween whose end could enable the button, and the popup could not
    // be closed with it.
    if (auto* b = btnClose.Get()) b->interactable = true;
    return;
  }
  p->transform().SetLocalScale(eng::Vec3(0));
  // The popup may be gone before the tween ends, so the callback looks it up through a handle.
  eng::Handle<PopupTutPropHunt> self(this);
  eng::TweenScale(p->transform(), 1.f, 0.1f).SetEase(eng::Ease::OutBack).OnComplete([self] {
    if (PopupTutPropHunt* t = self.Get())
      if (auto* b = t->btnClose.Get()) b->interactable = true;
  });
}

void PopupTutPropHunt::OnClose() {
  PlayClickSound();
  // Blocks a second press during the shrink, which would otherwise run the finish step twice and
  // open the HUD again.
  if (auto* b = btnClose.Get()) b->interactable = false;
  eng::Handle<PopupTutPropHunt> self(this);
  // The panel shrinks away in 0.1 s; then the popup closes and the HUD opens.
  auto finish = [self] {
    // Closing depends on the popup still existing, but the HUD opens either way, so the hunter is
    // not left without it.
    if (PopupTutPropHunt* t = self.Get()) t->CloseDirectly();
    if (UIManager* ui = UIManager::Ins())
      if (UIPropHunt* hud = ui->OpenUI<UIPropHunt>()) hud->SelectHuntSide();
  };
  eng::GameObject* p = panel.Get();
  if (!p) {
    // Without a panel to shrink, the same finish step runs at once.
    finish();
    return;
  }
  eng::TweenScale(p->transform(), 0.f, 0.1f).OnComplete(finish);
}
