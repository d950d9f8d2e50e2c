/*
 * Keeps the listed fighters in three lists by party and uses them to start and end the battle and
 * to pick targets. Characters come in through AddPlaced or AddCharacter and leave through the
 * death event or ClearAll. TryStartBattle switches the game to Gameplay and wakes everyone listed;
 * removing the last enemy when no neutral is left switches it back to Editor. The lists hold
 * references that can outlive their objects, so each reader checks Get for null.
 */
#include "characters/BattleManager.h"

#include <algorithm>

#include "characters/CharacterIdleState.h"
#include "characters/ShooterCharacter.h"
#include "core/events/EventDispatcher.h"
#include "core/game/GameManager.h"
#include "core/types/BasePlayer.h"
#include "core/types/IDriveable.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"

namespace {

// Gives nullptr for an empty reference and for targets of other kinds, such as a driven vehicle,
// so callers can skip both with one test.
ShooterCharacter* AsCharacter(ITargetable* t) { return dynamic_cast<ShooterCharacter*>(t); }

bool Contains(const std::vector<TargetRef>& list, const ITargetable* t) {
  return std::any_of(list.begin(), list.end(), [t](const TargetRef& r) { return r.Is(t); });
}

// Drops entries whose object is gone, so the lists never grow with dead references.
void Prune(std::vector<TargetRef>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const TargetRef& r) { return !r.Get(); }), list.end());
}

// Wakes a listed character for the battle: agent on, full hit points, idle.
void WakeCharacter(ShooterCharacter* c) {
  c->EnableAgent();
  c->InitCharacter();
}

}  // namespace

void BattleManager::Awake() {
  SetCurrent(true);
  if (auto* hub = EventDispatcher::Ins()) {
    onDead_ = hub->Subscribe<EventID::OnCharacterDead>(this, &BattleManager::OnCharacterDead);
    onClearLevel_ = hub->Subscribe<EventID::OnClearLevel>(this, &BattleManager::ClearAll);
  }
}

void BattleManager::OnDestroy() { SetCurrent(false); }

void BattleManager::AddPlaced(eng::GameObject& placed) {
  ShooterCharacter* c = placed.GetComponent<ShooterCharacter>();
  if (!c) return;
  // A character placed during a battle has missed OnBattleStart and is initialised at once. In
  // other states it waits in its list for the battle to start.
  if (GameManager::IsState(GameState::Gameplay)) c->InitCharacter();
  AddCharacter(c);
}

// Counts live objects rather than taking the list's size, since dead references stay until the
// next Prune.
int BattleManager::Count(const std::vector<TargetRef>& list) {
  return int(std::count_if(list.begin(), list.end(), [](const TargetRef& r) { return r.Get() != nullptr; }));
}

std::vector<TargetRef>* BattleManager::ListOf(CharacterParty party) {
  switch (party) {
    case CharacterParty::Ally: return &allies;
    case CharacterParty::Enemy: return &enemies;
    case CharacterParty::Neutral: return &neutrals;
    default: return nullptr;
  }
}

void BattleManager::LogCounts() const {
  eng::Log::Info("ally count: " + std::to_string(AllyCount()) + " -- enemy count: " + std::to_string(EnemyCount()) +
                 " -- neutral count: " + std::to_string(NeutralCount()));
}

void BattleManager::AddCharacter(ITargetable* c) {
  if (!c) return;
  if (std::vector<TargetRef>* list = ListOf(c->Party())) {
    Prune(*list);
    // One entry per character: RemoveCharacter erases a single match, so a duplicate would stay
    // behind and keep the battle from ending.
    if (!Contains(*list, c)) list->push_back(TargetRef(c));
  }
  LogCounts();
}

void BattleManager::RemoveCharacter(ITargetable* c) {
  if (!c) return;
  const CharacterParty party = c->Party();
  // The list is chosen by the party the character has now, so the party must be the same as when
  // it was added.
  std::vector<TargetRef>* list = ListOf(party);
  if (!list) return;
  auto it = std::find_if(list->begin(), list->end(), [c](const TargetRef& r) { return r.Is(c); });
  if (it == list->end()) return;
  list->erase(it);
  Prune(*list);
  // Only losing an enemy can end the battle, and only if that leaves both enemies and neutrals
  // empty. With one neutral still listed, the fight goes on.
  if (party != CharacterParty::Enemy) return;
  Prune(neutrals);
  if (!enemies.empty() || !neutrals.empty()) return;
  // In the main menu the state is left alone, but the allies still go idle.
  if (!GameManager::IsState(GameState::MainMenu)) {
    eng::Log::Info("Change game state editor");
    GameManager::ChangeState(GameState::Editor);
  }
  // Copy: going idle may change the lists through events.
  std::vector<TargetRef> snapshot = allies;
  for (const TargetRef& r : snapshot)
    if (ShooterCharacter* ch = AsCharacter(r.Get())) ch->ChangeState(std::make_unique<CharacterIdleState>());
}

void BattleManager::OnCharacterDead(ITargetable* target) { RemoveCharacter(target); }

void BattleManager::ClearAll() {
  // A driven vehicle is listed as the player's ally: put the driver out first, so the clear
  // does not destroy it under the hidden player (leaving also takes it off the lists).
  std::vector<TargetRef> driven;
  // The driven ones are gathered first because leaving a vehicle edits allies, which would break a
  // loop running over it.
  for (const TargetRef& r : allies)
    if (auto* d = dynamic_cast<IDriveable*>(r.Get()); d && d->IsDriving()) driven.push_back(r);
  for (const TargetRef& r : driven)
    if (r.Get())
      if (EventDispatcher* hub = EventDispatcher::Ins()) hub->Post<EventID::OnTryExit>();
  std::vector<TargetRef> all;
  // All three lists are emptied before anything is destroyed, so events raised by the destruction
  // find nothing to edit and cannot disturb this loop.
  all.swap(allies);
  for (const TargetRef& r : enemies) all.push_back(r);
  for (const TargetRef& r : neutrals) all.push_back(r);
  enemies.clear();
  neutrals.clear();
  for (const TargetRef& r : all) {
    ITargetable* t = r.Get();
    // A listed player is not destroyed, but is off the lists from here on and must be added again.
    if (!t || dynamic_cast<BasePlayer*>(t)) continue;
    if (eng::GameObject* go = t->Tf().gameObject()) go->GetScene()->Destroy(go);
  }
}

void BattleManager::OnBattleStart() {
  // Snapshots: initialising characters may post events that edit the lists.
  for (std::vector<TargetRef>* list : {&allies, &enemies, &neutrals}) {
    std::vector<TargetRef> snapshot = *list;
    for (const TargetRef& r : snapshot)
      if (ShooterCharacter* c = AsCharacter(r.Get())) WakeCharacter(c);
  }
}

bool BattleManager::TryStartBattle() {
  if (GameManager::IsState(GameState::Gameplay)) return false;
  // Allies alone cannot start a battle: with five allies and no enemy or neutral this returns
  // false and the state stays as it was.
  if (EnemyCount() == 0 && NeutralCount() == 0) return false;
  GameManager::ChangeState(GameState::Gameplay);
  OnBattleStart();
  return true;
}

// Measures to every living target in the list. On equal distances the earlier entry wins, and an
// empty list gives nullptr.
ITargetable* BattleManager::GetNearestTarget(const IAttackable* attacker, const std::vector<TargetRef>& list) const {
  if (!attacker) return nullptr;
  const eng::Vec3 from = attacker->Tf().Position();
  ITargetable* best = nullptr;
  float bestDist = 0;
  for (const TargetRef& r : list) {
    ITargetable* t = r.Get();
    if (!t || t->IsDead()) continue;
    float d = glm::distance(from, t->Tf().Position());
    if (!best || d < bestDist) {
      best = t;
      bestDist = d;
    }
  }
  return best;
}

// A missing candidate loses to the other, and two missing ones give nullptr. On equal distances b
// wins, so the order of the arguments matters.
ITargetable* BattleManager::CompareNearTarget(const IAttackable* attacker, ITargetable* a, ITargetable* b) const {
  if (!a) return b;
  if (!b) return a;
  const eng::Vec3 from = attacker->Tf().Position();
  return glm::distance(from, a->Tf().Position()) < glm::distance(from, b->Tf().Position()) ? a : b;
}

// Looks at the opposing side only: neutrals are never returned, and a neutral attacker gets
// nullptr.
ITargetable* BattleManager::GetNearestTarget(const IAttackable* attacker) const {
  if (!attacker) return nullptr;
  switch (attacker->Party()) {
    case CharacterParty::Ally: return GetNearestTarget(attacker, enemies);
    case CharacterParty::Enemy: return GetNearestTarget(attacker, allies);
    default: return nullptr;
  }
}

// Also weighs the third party: an ally with an enemy at 12 units and a neutral at 5 gets the
// neutral. Its own party is never searched, so neutrals do not pick each other.
ITargetable* BattleManager::GetNearestTargetToAttack(const IAttackable* attacker) const {
  if (!attacker) return nullptr;
  switch (attacker->Party()) {
    case CharacterParty::Ally:
      return CompareNearTarget(attacker, GetNearestTarget(attacker, enemies), GetNearestTarget(attacker, neutrals));
    case CharacterParty::Enemy:
      return CompareNearTarget(attacker, GetNearestTarget(attacker, allies), GetNearestTarget(attacker, neutrals));
    case CharacterParty::Neutral:
      return CompareNearTarget(attacker, GetNearestTarget(attacker, allies), GetNearestTarget(attacker, enemies));
    default: return nullptr;
  }
}
