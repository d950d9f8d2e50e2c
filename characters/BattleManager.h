#pragma once
// The battle bookkeeping: one list per fighting party, the two questions every fighter asks
// (whom to walk to, whom to attack), the start of a battle (Editor -> Gameplay, every placed
// fighter woken) and its end when the last enemy is gone with no neutral left.
#include <vector>

#include "characters/TargetRef.h"
#include "core/events/EventDispatcher.h"
#include "core/game/Singleton.h"
#include "core/types/IAttackable.h"
#include "core/types/IBattle.h"
#include "core/types/ITargetable.h"

class BattleManager : public Singleton<BattleManager>, public IBattle {
 public:
  /// Members in order of addition, each at most once. NonTarget things are in no list.
  std::vector<TargetRef> allies, enemies, neutrals;

  /// Live members of each list (a member whose object is gone no longer counts).
  int AllyCount() const { return Count(allies); }
  int EnemyCount() const { return Count(enemies); }
  int NeutralCount() const { return Count(neutrals); }

  /// Appends to the list of c's party unless present; logs the three counts.
  void AddCharacter(ITargetable* c) override;
  void AddPlaced(eng::GameObject& placed) override;
  /// Removes c from the list of its current party. Removing the last enemy while no neutral is
  /// listed ends the battle: the state falls back to Editor (unless in MainMenu) and the allied
  /// characters go idle. A missing member changes nothing.
  void RemoveCharacter(ITargetable* c);
  /// Destroys every member's object except the player's and empties the lists (level loads).
  void ClearAll();
  /// Wakes every listed fighter: agents on, full hit points, idle.
  void OnBattleStart();

  /// Whom the attacker walks to: allies go for enemies, enemies for allies, others for nobody.
  ITargetable* GetNearestTarget(const IAttackable* attacker) const;
  /// Whom the attacker hits: the nearer of its two hostile parties' nearest living members.
  ITargetable* GetNearestTargetToAttack(const IAttackable* attacker) const;
  /// The nearest living member of the list (first wins ties); nullptr when none lives.
  ITargetable* GetNearestTarget(const IAttackable* attacker, const std::vector<TargetRef>& list) const;
  /// The nearer of a and b (b on ties); the other when one is nullptr.
  ITargetable* CompareNearTarget(const IAttackable* attacker, ITargetable* a, ITargetable* b) const;

  /// The player starts a battle by firing: true when the state was not Gameplay and an enemy or
  /// a neutral is listed; the state is then Gameplay and OnBattleStart has run.
  bool TryStartBattle() override;

  /// Becomes the current battle; listens to OnCharacterDead and to OnClearLevel (ClearAll).
  void Awake() override;
  void OnDestroy() override;

 private:
  static int Count(const std::vector<TargetRef>& list);
  std::vector<TargetRef>* ListOf(CharacterParty party);
  void OnCharacterDead(ITargetable* target);
  void LogCounts() const;
  EventSubscription onDead_, onClearLevel_;
};
