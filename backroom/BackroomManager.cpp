/*
 * Keeps the books of a backroom round and carries out its endings. Events subscribed in Awake
 * drive the start, the hunt, the death, the ad revive and the level reset, while keys and end
 * screens call in directly. Nextbots are held by handle, and Characters turns that list into live
 * pointers for each order given to them. Both endings first leave the Backroom state, but a death
 * keeps the nextbots and the key count so that an ad revive can resume, whereas a win clears them.
 */
#include "backroom/BackroomManager.h"

#include <algorithm>

#include "backroom/BackroomCharacter.h"
#include "backroom/BackroomPlayer.h"
#include "backroom/BackroomSpawnPoint.h"
#include "backroom/UIBackroom.h"
#include "core/game/GameManager.h"
#include "core/ui/screens/RatingPrompt.h"
#include "core/ui/screens/ScreenNames.h"
#include "core/ui/screens/UIManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

void BackroomManager::Awake() {
  EventDispatcher* hub = EventDispatcher::Exists() ? EventDispatcher::Ins() : nullptr;
  if (!hub) return;
  start_ = hub->Subscribe<EventID::BackroomGameStart>(this, &BackroomManager::OnGameStart);
  hunt_ = hub->Subscribe<EventID::BackroomHuntOn>(this, &BackroomManager::OnHuntOn);
  dead_ = hub->Subscribe<EventID::OnPlayerDeadBackroom>(this, &BackroomManager::OnPlayerDead);
  revive_ = hub->Subscribe<EventID::OnPlayerReviveAds>(this, &BackroomManager::OnReviveAds);
  reset_ = hub->Subscribe<EventID::OnResetLevel>(this, &BackroomManager::OnClear);
}

BackroomPlayer* BackroomManager::Player() {
  // The body found is kept in the handle; once that goes empty, the game manager is asked again.
  if (BackroomPlayer* p = player.Get()) return p;
  GameManager* gm = GameManager::Exists() ? GameManager::Ins() : nullptr;
  eng::GameObject* body = gm ? gm->playerBackroom.Get() : nullptr;
  if (body) player = body->GetComponent<BackroomPlayer>();
  return player.Get();
}

void BackroomManager::AddCharacter(BackroomCharacter* c) {
  if (!c) return;
  for (const auto& h : characters)
    if (h.Get() == c) return;
  characters.emplace_back(c);
}

void BackroomManager::RemoveCharacter(BackroomCharacter* c) {
  // Empty handles go out together with the named nextbot, so destroyed ones do not pile up in the
  // list.
  std::erase_if(characters, [c](const eng::Handle<BackroomCharacter>& h) { return !h || h.Get() == c; });
}

std::vector<BackroomCharacter*> BackroomManager::Characters() const {
  std::vector<BackroomCharacter*> out;
  // A nextbot whose destruction is requested may still be reachable through its handle, so it is
  // left out here.
  for (const auto& h : characters)
    if (BackroomCharacter* c = h.Get(); c && !c->gameObject()->IsDestroyRequested()) out.push_back(c);
  return out;
}

void BackroomManager::ResetKeyCount() {
  keyCollected = 0;
  if (UIManager* ui = UIManager::Exists() ? UIManager::Ins() : nullptr)
    if (auto* hud = ui->Find<UIBackroom>()) hud->UpdateKeyCountText(keyCollected);
}

void BackroomManager::OnClear() {
  std::vector<eng::Handle<BackroomCharacter>> live;
  // The list is emptied before anything is destroyed, so a RemoveCharacter call made during the
  // destruction cannot alter the vector being walked.
  live.swap(characters);
  for (const auto& h : live)
    if (BackroomCharacter* c = h.Get()) GetScene()->Destroy(c->gameObject());
  // A dead nextbot's replacement must not arrive after the round ended.
  for (BackroomSpawnPoint* sp : GetScene()->FindObjectsOfType<BackroomSpawnPoint>()) sp->CancelSpawns();
  ResetKeyCount();
}

void BackroomManager::OnGameStart() {
  // The hunt flag is dropped here and not in OnClear, so it keeps its last value until the next
  // round starts.
  isHuntOn = false;
  ResetKeyCount();
}

// Each nextbot draws for itself: 0.6 joins the hunt, 0.2 does not and gets no new state. With a
// uniform draw about three in four join.
void BackroomManager::SomeHunt() {
  for (BackroomCharacter* c : Characters())
    if (eng::Random::Value() > kStayOutOfHunt) c->ToHunt();
}

void BackroomManager::OnHuntOn() {
  isHuntOn = true;
  SomeHunt();
}

void BackroomManager::OnPlayerDead(BasePlayer*) {
  // Leaving the Backroom state makes keys refuse pick-ups while the dead screen is up.
  GameManager::ChangeState(GameState::BackroomPrepare);
  for (BackroomCharacter* c : Characters()) c->ToWait();
  if (UIManager* ui = UIManager::Exists() ? UIManager::Ins() : nullptr) ui->OpenUI(kBackroomDeadScreen);
}

void BackroomManager::OnReviveAds(GameMode mode) {
  if (mode != GameMode::Backroom) return;
  // The body is back at its spawn point: what the nextbots saw of it where it died is stale.
  for (BackroomCharacter* c : Characters()) c->ResetSensing();
  // A death during the hunt goes back to the hunt with a new draw for each nextbot, so the hunters
  // may differ from those before it.
  if (isHuntOn) {
    SomeHunt();
    return;
  }
  for (BackroomCharacter* c : Characters()) c->ToWait();
}

void BackroomManager::OnGameFinish() {
  GameManager::ChangeState(GameState::BackroomPrepare);
  OnClear();
  if (UIManager* ui = UIManager::Exists() ? UIManager::Ins() : nullptr) ui->OpenUI(kBackroomWinScreen);
  // Every fifth win asks for a rating until the player has rated.
  if (GameManager* gm = GameManager::Exists() ? GameManager::Ins() : nullptr) RatingPrompt::AfterWin(++gm->winCount);
}

void BackroomManager::OnKeyCollect() {
  ++keyCollected;
  UIBackroom* hud = nullptr;
  if (UIManager* ui = UIManager::Exists() ? UIManager::Ins() : nullptr) hud = ui->Find<UIBackroom>();
  if (hud) hud->UpdateKeyCountText(keyCollected);
  // Going from 2 to 3 keys wins. The countdown is paused before the finish, which then sets the
  // count back to 0 through OnClear.
  if (keyCollected >= kKeysToWin) {
    if (hud) hud->PauseCountdown();
    OnGameFinish();
  }
}
