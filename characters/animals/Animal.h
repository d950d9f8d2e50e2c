#pragma once
// An animal of the sandbox (pig, giraffe, kangaroo): it idles and wanders at random on the
// navigation mesh, runs faster after hostiles that come into its chase range, fights what
// reaches its attack range, and dies lying down or shattered. A zombie syringe or a parasite
// infects it: it dies and its zombie takes its place. It thinks only in Gameplay, once
// InitAnimal (or the physics gun's settling) has given it a state.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/TargetRef.h"
#include "core/events/EventDispatcher.h"
#include "core/types/IAttackable.h"
#include "core/types/IInfectable.h"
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
class Collider;
class NavMeshAgent;
class ParticleSystem;
class Rigidbody;
struct Template;
}  // namespace eng

class Animal : public eng::Component,
               public ITargetable,
               public IAttackable,
               public IInfectable,
               public ISpawnable,
               public ISyringeTarget,
               public ITransferable {
 public:
  using State = IState<Animal>;
  /// How much faster it runs while chasing.
  static constexpr float kChaseSpeedFactor = 1.5f;

  // --- fields (set by the template; "found" ones are looked up at creation) ---
  SpawnItemCategory category = SpawnItemCategory::Animals;
  /// Also picks the catalogue template copied by OnX5.
  SpawnItemType type = SpawnItemType::Pig;
  CharacterParty party = CharacterParty::Neutral;
  eng::Handle<eng::NavMeshAgent> agent;
  /// Full hit points, fixed per template (the stat editor does not change animals).
  int hp = 100;
  /// Damage per attack.
  int atk = 10;
  /// The zombie that replaces it when infected.
  const eng::Template* zombieTemplate = nullptr;
  /// Shown while the infection runs.
  eng::Handle<eng::ParticleSystem> particleBlood;
  /// Seconds from infection to the zombie's appearance.
  float animTime = 1.5f;
  /// Seconds from the zombie's appearance to the end of the infection.
  float particleTime = 1.f;
  eng::Handle<BaseAttackHandler> attackHandler;
  /// Wandering radius.
  float moveRadius = 50.f;
  /// Seconds between attacks.
  float attackCooldown = 1.f;
  eng::Handle<CharacterAnimation> _animation;
  /// The visible body (hidden when the zombie appears).
  eng::Handle<eng::GameObject> model;
  eng::Handle<eng::Collider> mainCollider;
  eng::Handle<eng::Rigidbody> rb;
  bool isDead = false;
  int currentHp = 0;
  /// The last destination given to the agent.
  eng::Vec3 destination{0};
  /// Hostiles in attack range; one entry per collider that entered, so a target may repeat.
  std::vector<TargetRef> attackableTargets;
  bool canAttack = true;
  float attackTimer = 0;
  /// Hostiles in chase range, each once.
  std::vector<TargetRef> followableTargets;
  bool isImmortality = false;
  bool canTransfer = true;
  std::optional<UploadedImageData> uploadImageData;
  bool isInfected = false;

  // --- derived values ---
  bool IsHavingEnemyInRange() const;
  bool IsFollowingTarget() const;
  /// The horizontal distance to `destination` is below 0.1.
  bool IsDestination() const;
  bool IsFrozen() const;
  State* CurrentState() const { return currentState.get(); }

  // --- ITargetable / IAttackable / ISpawnable / ITransferable ---
  CharacterParty Party() const override { return party; }
  /// A new side empties both target lists: what was hostile may not be any more.
  void SetParty(CharacterParty p) override;
  eng::Transform& Tf() const override { return transform(); }
  int Hp() const override { return hp; }
  bool IsDead() const override { return isDead; }
  void TakeDamage(int damage) override;
  int Atk() const override { return atk; }
  BaseAttackHandler* AttackHandler() const override;
  /// Appends (the same target may be listed once per collider).
  void AddTarget(ITargetable* target) override;
  /// Removes one occurrence.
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

  // --- IInfectable ---
  bool IsInfected() const override { return isInfected; }
  const eng::Template* ZombieTemplate() const override { return zombieTemplate; }
  eng::GameObject* ParticleBlood() const override;
  /// Starts the infection: the animal dies, its zombie appears after animTime and the animal
  /// is removed particleTime later. An animal already infected is not infected again.
  void OnInfected() override;

  // --- life ---
  /// Alive with full hit points, idle.
  void InitAnimal();
  /// Dies while frozen (pieces take the frozen look).
  virtual void DieOnFrozen();
  /// The freeze took hold: stand still.
  void OnFrozen() { StopMoving(); }

  // --- movement and attack ---
  void StopMoving();
  /// Gives the agent a destination (only while it is enabled and active); the agent turns the
  /// body along its path.
  void SetDestination(const eng::Vec3& target);
  /// Heads for the nearest walkable point near a random point within moveRadius; keeps the old
  /// destination when there is none.
  void RandomMove();
  void Attack(ITargetable* target);
  /// Attacks the nearest living hostile known to the battle.
  void AttackNearestTarget();
  /// Appends unless present.
  void AddFollowable(ITargetable* target);
  void RemoveFollowable(ITargetable* target);
  /// Heads for the first target of the chase list.
  void FollowTarget();
  void SpeedUp();
  void SpeedDown();
  void EnableAgent();
  /// Leaves the current state (OnExit) and enters `next` (OnEnter; none leaves it stateless).
  /// A state replaced while its OnExecute runs stays alive until that call returns.
  void ChangeState(std::unique_ptr<State> next);

  // --- animation ---
  void ChangeAnim(const std::string& name);
  void WaitAndChangeAnim(const std::string& name) { ChangeAnim(name); }
  void StopChangeAnim();

  // --- syringe effects ---
  void OnSuicide() override;
  void OnResurrection() override;
  void OnImmortality() override { isImmortality = true; }
  void OnVirus() override;
  void OnX5() override;
  void OnRemover() override;

  // --- engine callbacks ---
  void Awake() override;
  void Update() override;

 protected:
  std::unique_ptr<State> currentState;

 private:
  void DieCommon(bool frozen);
  /// Dead at once, body a trigger; the delayed removal is scheduled unless the infection
  /// routine will remove it.
  void Suicide(bool scheduleRemoval);
  /// Still in the world: not destroyed nor being destroyed this frame.
  bool InWorld() const;
  void FaceHorizontally(const eng::Vec3& target);
  eng::Routine IEInfected();
  void OnCharacterDeadEvent(ITargetable* target);

  std::vector<std::unique_ptr<State>> retiredStates_;
  int stateDepth_ = 0;
  eng::Handle<eng::Component> frozenHolder_;
  IFrozenable* frozenable_ = nullptr;
  EventSubscription onCharacterDead_;  // removed with the animal
  bool spedUp_ = false;
  float walkSpeed_ = 0;
};
