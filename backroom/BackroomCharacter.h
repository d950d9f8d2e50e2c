#pragma once
// A backroom nextbot: a navigation-mesh walker driven by five states (wait, wander, chase,
// hunt, attack). It senses the player with its sensor, moves at one of three speeds, bites
// the hostile targets inside its attack trigger, and on death breaks apart (or lies 5 s) and
// is replaced at its spawn point. States run only while the game state is Backroom.
#include <memory>
#include <string>
#include <vector>

#include "core/data/BackroomCharacterData.h"
#include "core/data/SpawnItemType.h"
#include "core/events/EventDispatcher.h"
#include "core/types/IAttackable.h"
#include "core/types/IState.h"
#include "core/types/ITargetable.h"
#include "core/types/SpeedState.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class NavMeshAgent;
}
class AISensor;
class BaseAttackHandler;
class BackroomSpawnPoint;
class CharacterAnimation;
class BasePlayer;

class BackroomCharacter : public eng::Component, public ITargetable, public IAttackable {
 public:
  /// Tries of RandomMove before it gives up (and the nextbot waits).
  static constexpr int kRandomMoveTries = 10;

  CharacterParty party = CharacterParty::Enemy;
  /// Key into the backroom character data.
  SpawnItemType type = SpawnItemType::NextbotGrin01;
  float attackCooldown = 1;
  int currentHp = 0;
  bool isDead = false;
  BackroomCharacterStat stat;
  eng::Handle<BackroomSpawnPoint> spawnOwner;
  eng::Handle<CharacterAnimation> m_Animation;
  std::unique_ptr<IState<BackroomCharacter>> currentState;
  eng::Handle<eng::NavMeshAgent> agent;
  float wanderSpeed = 6;
  float chaseSpeed = 8;
  float huntSpeed = 10;
  /// A guard: stays at its spawn point until the chase phase.
  bool isWaitType = false;
  eng::Vec3 destination{0};
  std::vector<ITargetable*> attackableTargets;
  eng::Handle<BaseAttackHandler> attackHandler;
  eng::Handle<AISensor> aiSensor;
  bool canAttack = true;
  float attackTimer = 0;
  float moveRadius = 10;

  // ITargetable / IAttackable
  CharacterParty Party() const override { return party; }
  void SetParty(CharacterParty p) override { party = p; }
  eng::Transform& Tf() const override { return transform(); }
  int Hp() const override { return stat.hp; }
  bool IsDead() const override { return isDead; }
  int Atk() const override { return stat.atk; }
  BaseAttackHandler* AttackHandler() const override;
  void AddTarget(ITargetable* target) override;
  /// Drops a listed target (logging "Remove <name>"); an unlisted one is ignored.
  void RemoveTarget(ITargetable* target) override;
  /// Ignored when dead; a hurt nextbot chases the player; at 0 it dies and is replaced later.
  void TakeDamage(int damage) override;

  bool IsWaitType() const { return isWaitType; }
  /// The horizontal distance to the last destination is below 0.1.
  bool IsDestination() const;
  bool IsHavingEnemyInRange() const { return !attackableTargets.empty(); }
  /// The sensor's nearest visible target, or nullptr.
  eng::Transform* NearestTarget() const;
  /// The row of the backroom data was found: without one the nextbot stays disabled.
  bool HasStat() const { return hasStat_; }
  /// The current state's name ("Wait", "Wander", "Chase", "Hunt", "Attack"; "" for none).
  std::string StateName() const;

  void ChangeState(std::unique_ptr<IState<BackroomCharacter>> newState);
  void ChangeSpeed(SpeedState speed);
  void SetDestination(const eng::Vec3& p);
  void StopMoving();
  /// A random reachable point within moveRadius; false (and no move) after kRandomMoveTries.
  bool RandomMove();
  void ReturnToSpawnPoint();
  void ResetRotate();
  void HuntPlayer();
  void ChangeAnim(const std::string& name);
  void FindTarget();
  /// Forgets what the sensor saw last and looks afresh (after the player was moved away).
  void ResetSensing();
  void AttackNearest();
  virtual void Attack(ITargetable* target);
  void RegisterSpawnPoint(BackroomSpawnPoint* point);

  /// The transform of a held object, or nullptr once it is gone (the states hold their
  /// targets by object handle).
  static eng::Transform* TransformOf(const eng::Handle<eng::GameObject>& h);

  // Shortcuts into the states, used by the round and the states themselves.
  void ToWait();
  void ToWander();
  void ToChase(eng::Transform* target);
  void ToHunt();
  void ToAttack(eng::Transform* resume);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void FacePoint(const eng::Vec3& p);
  void OnPlayerDeadBackroom(BasePlayer* player);
  void OnChaseOn();
  void RemoveListeners();
  bool hasStat_ = false;
  std::unique_ptr<IState<BackroomCharacter>> retired_;
  EventSubscription onPlayerDead_, onChaseOn_;
};
