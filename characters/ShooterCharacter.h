#pragma once
// An armed character of the sandbox: humanoids, monsters, zombies and nextbots. It belongs to a
// party, takes its figures from the editable character stats, walks on the navigation mesh to
// the nearest hostile, attacks through its attack handler with a cooldown, dies when its hit
// points run out (left lying, or shattered when it carries a BaseDestructableObject) and can be
// revived. Its behaviour is a small state machine (idle, move, attack, die) that runs only
// while the game state is Gameplay.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/TargetRef.h"
#include "core/events/EventDispatcher.h"
#include "core/data/CharacterStat.h"
#include "core/types/IAttackable.h"
#include "core/types/ISpawnable.h"
#include "core/types/IState.h"
#include "core/types/ISyringeTarget.h"
#include "core/types/ITargetable.h"
#include "core/types/ITransferable.h"
#include "core/upload/UploadedImageData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class BaseAttackHandler;
class CharacterAnimation;
class IFrozenable;
namespace eng {
class Animator;
class Collider;
class NavMeshAgent;
class Rigidbody;
}  // namespace eng

class ShooterCharacter : public eng::Component,
                         public ITargetable,
                         public IAttackable,
                         public ISpawnable,
                         public ISyringeTarget,
                         public ITransferable {
 public:
  using State = IState<ShooterCharacter>;

  // --- fields (set by the template; "found" ones are looked up at creation) ---
  SpawnItemCategory category = SpawnItemCategory::Enemies;
  SpawnItemType type = SpawnItemType::EnemySoldier01;
  CharacterParty party = CharacterParty::Enemy;
  eng::Handle<eng::NavMeshAgent> agent;
  /// Seconds between attacks.
  float attackCooldown = 1;
  eng::Handle<BaseAttackHandler> attackHandler;
  eng::Handle<CharacterAnimation> _animation;
  eng::Handle<eng::Collider> mainCollider;
  eng::Handle<eng::Rigidbody> rb;
  bool isDead = false;
  /// Hit points left; 0 until the character is initialised.
  int currentHp = 0;
  /// The last destination given to the agent.
  eng::Vec3 destination{0};
  /// Hostiles inside the attack range (fed by the range trigger).
  std::vector<TargetRef> attackableTargets;
  /// The cooldown has elapsed.
  bool canAttack = true;
  float attackTimer = 0;
  bool isImmortality = false;
  bool canTransfer = true;
  /// Face of a custom nextbot.
  std::optional<UploadedImageData> uploadImageData;
  eng::Handle<eng::Animator> animator;

  // --- derived values ---
  /// The live record the stat editor changes.
  std::shared_ptr<CharacterStat> Stat() const;
  bool IsHavingEnemyInRange() const;
  /// The horizontal distance to `destination` is below 0.1.
  bool IsDestination() const;
  bool IsFrozen() const;
  /// Whether the attack state shows the "Fight" pose (zombies override this to false).
  virtual bool PlaysFightAnimation() const { return true; }
  State* CurrentState() const { return currentState.get(); }

  // --- ITargetable / IAttackable / ISpawnable / ITransferable ---
  CharacterParty Party() const override { return party; }
  void SetParty(CharacterParty p) override { party = p; }
  eng::Transform& Tf() const override { return transform(); }
  /// Full hit points: the stat's hp.
  int Hp() const override;
  bool IsDead() const override { return isDead; }
  void TakeDamage(int damage) override;
  /// Damage of one hit: the stat's atk.
  int Atk() const override;
  BaseAttackHandler* AttackHandler() const override;
  void AddTarget(ITargetable* target) override;
  void RemoveTarget(ITargetable* target) override;
  SpawnItemCategory Category() const override { return category; }
  void SetCategory(SpawnItemCategory c) override { category = c; }
  SpawnItemType Type() const override { return type; }
  void SetType(SpawnItemType t) override { type = t; }
  const UploadedImageData* UploadImageData() const override {
    return uploadImageData ? &*uploadImageData : nullptr;
  }
  eng::Component* ThisTransferable() override { return this; }
  bool CanTransfer() const override { return canTransfer; }
  void SetCanTransfer(bool c) override { canTransfer = c; }
  eng::NavMeshAgent* Agent() const override;
  eng::Rigidbody* Rb() const override;

  // --- life ---
  /// Full hit points, alive, idle. Called on placement during Gameplay, at battle start, for copies.
  void InitCharacter();
  /// Dies from damage: posts OnCharacterDead, shatters or lies down.
  virtual void Die();
  /// Dies while frozen (pieces take the frozen look).
  virtual void DieOnFrozen();
  /// The freeze took hold: stand still.
  void OnFrozen();

  // --- movement and attack ---
  void StopMoving();
  /// Walks towards target (only while the agent is enabled and active) and faces it.
  void SetDestination(const eng::Vec3& target);
  /// Attacks through the handler unless cooling down; starts the cooldown.
  virtual void Attack(ITargetable* target);
  void StopAttack();
  /// Attacks the nearest living hostile known to the battle.
  void AttackNearestTarget();
  /// Disables then enables the agent (re-places it on the mesh).
  void RefreshNavmesh();
  void EnableAgent();
  /// Leaves the current state (OnExit) and enters `next` (OnEnter). A state replaced while its
  /// OnExecute runs stays alive until that call returns.
  void ChangeState(std::unique_ptr<State> next);

  // --- animation (forwarded when there is an animation) ---
  void ChangeAnim(const std::string& name);
  void WaitAndChangeAnim(const std::string& name);
  void StopChangeAnim();
  void StopWaitAnim();

  // --- syringe effects ---
  void OnSuicide() override;
  void OnResurrection() override;
  void OnImmortality() override;
  void OnVirus() override;
  void OnX5() override;
  void OnRemover() override;

  // --- engine callbacks ---
  void Awake() override;
  void Update() override;

 protected:
  /// Degrees the heading may be off before SetDestination and Attack turn the body.
  static constexpr float kFacingSlack = 5.f;
  void DieCommon(bool frozen);
  void FaceHorizontally(const eng::Vec3& target);
  eng::Routine IERevive();
  void OnCharacterDeadEvent(ITargetable* target);

  std::unique_ptr<State> currentState;

 private:
  std::vector<std::unique_ptr<State>> retiredStates_;
  int stateDepth_ = 0;
  eng::Handle<eng::Component> frozenHolder_;
  IFrozenable* frozenable_ = nullptr;
  std::shared_ptr<CharacterStat> stat_;
  EventSubscription onCharacterDead_;
};
