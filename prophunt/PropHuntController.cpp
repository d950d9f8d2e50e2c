/*
 * Runs the round from events. Loading the map builds the field, the side choice spawns the props
 * and sets the HUD counter, and the game start spawns the hunters. A result comes either through
 * Finish directly or from the finish event, and roundOver_ lets only the first one count. A reset
 * rebuilds the level and carries the chosen side over to the controller that is live afterwards.
 */
#include "prophunt/PropHuntController.h"

#include "core/game/GameManager.h"
#include "core/level/LevelManager.h"
#include "core/ui/screens/RatingPrompt.h"
#include "core/ui/screens/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "prophunt/AIHunt.h"
#include "prophunt/AIProp.h"
#include "prophunt/HuntPlayer.h"
#include "prophunt/PropHuntMap.h"
#include "prophunt/UIPropHunt.h"
#include "prophunt/UIPropHuntResults.h"

namespace {
// The HUD, made hidden when it does not exist yet: the side choice sets its counter before the
// HUD opens.
UIPropHunt* Hud() {
  if (UIPropHunt* hud = UIPropHunt::Live()) return hud;
  UIManager* ui = UIManager::Ins();
  return ui ? ui->PreloadUI<UIPropHunt>() : nullptr;
}
}  // namespace

PropHuntController* PropHuntController::Live() {
  // Looked up afresh on each call, so after a map rebuild callers get the controller of the scene
  // as it is now.
  eng::Scene* s = eng::SceneManager::ActiveScene();
  return s ? s->FindObjectOfType<PropHuntController>() : nullptr;
}

void PropHuntController::Awake() {
  EventDispatcher* hub = EventDispatcher::Ins();
  if (!hub) return;
  subs_[0] = hub->Subscribe<EventID::OnFinishSelectPropHuntSide>(this, &PropHuntController::OnFinishSelectSide);
  subs_[1] = hub->Subscribe<EventID::OnPropHuntGameStart>(this, &PropHuntController::OnGameStart);
  subs_[2] = hub->Subscribe<EventID::OnPropHuntGameFinish>(this, &PropHuntController::OnGameFinish);
  subs_[3] = hub->Subscribe<EventID::OnPropHuntGameReset>(this, &PropHuntController::OnGameReset);
  subs_[4] = hub->Subscribe<EventID::OnBackToMainMenu>(this, &PropHuntController::OnBackToMainMenu);
}

void PropHuntController::DestroyField() {
  // Destroyed at once, so the old field and the players under it are gone before OnLoad makes the
  // next one.
  if (PropHuntMap* m = currentMap.Get()) GetScene()->DestroyImmediate(m->gameObject());
  currentMap.Reset();
  hunts.clear();
  props.clear();
}

void PropHuntController::OnLoad(bool hunt) {
  DestroyField();
  if (mapTemplate) {
    eng::Scene& scene = *GetScene();
    // The field hangs under this object and so goes with the map root.
    if (eng::GameObject* field = scene.Instantiate(*mapTemplate, eng::Vec3(0), eng::Quat(1, 0, 0, 0), &transform()))
      currentMap = field->GetComponent<PropHuntMap>();
  }
  isHunt = hunt;
}

void PropHuntController::SpawnProp(int count) {
  PropHuntMap* m = currentMap.Get();
  if (!m) return;
  // A spawn that returns nullptr is not listed, so props can hold fewer than count.
  for (int i = 0; i < count; ++i)
    if (AIProp* p = m->SpawnProp(m->transform())) props.emplace_back(p);
}

void PropHuntController::SpawnHunt(int count) {
  PropHuntMap* m = currentMap.Get();
  if (!m) return;
  for (int i = 0; i < count; ++i)
    if (AIHunt* h = m->SpawnHunt(m->transform())) hunts.emplace_back(h);
}

void PropHuntController::OnFinishSelectSide(bool hunt) {
  isHunt = hunt;
  roundOver_ = false;
  const int n = hunt ? propCountInHuntSide : propCountInPropSide;
  SpawnProp(n);
  // On the prop side the player is hunted too: 6 computer props and the player make 7.
  if (UIPropHunt* hud = Hud()) hud->UpdateEnemyCount(hunt ? n : n + 1);
}

void PropHuntController::OnGameStart() {
  if (roundOver_) return;  // won during the start count: no hunters come
  SpawnHunt(isHunt ? huntCountInHuntSide : huntCountInPropSide);
}

void PropHuntController::OnGameFinish() {
  if (roundOver_) return;
  // Finish clears only the hunters' states, so the props have to be halted here.
  StopComputerPlayers();
  // A round that ends undecided goes to the props: the hunt side loses, the prop side wins.
  Finish(!isHunt);
}

void PropHuntController::StopComputerPlayers() {
  for (auto& h : hunts)
    if (AIHunt* a = h.Get()) {
      // The state goes first, so that it cannot order a new walk after the stop.
      a->ChangeState(nullptr);
      a->StopMoving();
    }
  for (auto& p : props)
    if (AIProp* a = p.Get()) {
      a->ChangeState(nullptr);
      a->StopMoving();
    }
}

void PropHuntController::Finish(bool won) {
  if (roundOver_) return;
  // Set before any screen opens, so a second call to Finish from there ends at the guard.
  roundOver_ = true;
  // After the result no hunter fires, computer or player.
  for (auto& h : hunts)
    if (AIHunt* a = h.Get()) a->ChangeState(nullptr);
  if (GameManager* gm = GameManager::Ins())
    if (eng::GameObject* body = gm->player.Get())
      if (HuntPlayer* hunter = body->GetComponent<HuntPlayer>()) hunter->SetArmed(false);
  UIPropHunt* hud = UIPropHunt::Live();
  if (hud) hud->StopCountDown();
  UIManager* ui = UIManager::Ins();
  // Without a UI manager the result still stands; only the screens and the win count are skipped.
  if (!ui) return;
  if (won) {
    eng::Log::Info("Prop hunt won");
    ui->OpenUI<UIWinPropHunt>();
    if (GameManager* gm = GameManager::Ins()) RatingPrompt::AfterWin(++gm->winCount);
  } else {
    eng::Log::Info("Prop hunt lost");
    ui->OpenUI<UILosePropHunt>();
  }
}

void PropHuntController::OnGameReset() {
  roundOver_ = false;
  // Copied before ResetLevel, which may replace this controller; the side is then written to the
  // live one.
  const bool hunt = isHunt;
  // The reset rebuilds the map, and with it a new controller (its OnLoad makes a fresh field);
  // this one is on its way out, so the new one spawns the props.
  if (LevelManager* levels = LevelManager::Ins()) levels->ResetLevel(hunt ? 0 : 1);
  PropHuntController* live = Live();
  if (!live) live = this;
  live->isHunt = hunt;
  live->roundOver_ = false;
  const int n = hunt ? live->propCountInHuntSide : live->propCountInPropSide;
  live->SpawnProp(n);
  if (UIPropHunt* hud = Hud()) hud->UpdateEnemyCount(hunt ? n : n + 1);
}

void PropHuntController::OnBackToMainMenu() {
  // Cleared so that the next game is not refused as already decided.
  roundOver_ = false;
  DestroyField();
}
