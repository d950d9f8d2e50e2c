/*
 * Runs an armed character through a state machine: Update executes the current state, and the
 * states steer it through the movement, attack and animation methods. Hit points and attack
 * strength come from the stat of its type. Death goes through DieCommon, which announces it by
 * event, and other characters react by dropping the dead one from their target lists. A character
 * left in place after death can be revived, which puts it back into the battle and the idle state.
 */
#include "characters/ShooterCharacter.h"

#include <algorithm>
#include <cmath>

#include "characters/BaseAttackHandler.h"
#include "characters/BaseDestructableObject.h"
#include "characters/BattleManager.h"
#include "characters/CharacterAnimation.h"
#include "characters/CharacterDieState.h"
#include "characters/CharacterIdleState.h"
#include "core/data/DataManager.h"
#include "core/events/EventDispatcher.h"
#include "core/game/GameManager.h"
#include "core/level/LevelManager.h"
#include "core/types/IFrozenable.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

void ShooterCharacter::Awake() {
  if (auto* hub = EventDispatcher::Ins())
    onCharacterDead_ = hub->Subscribe<EventID::OnCharacterDead>(this, &ShooterCharacter::OnCharacterDeadEvent);
  eng::GameObject* go = gameObject();
  // Handles that are already set are kept; the searches fill just the empty ones. A missing part
  // is logged below rather than treated as fatal, and the methods that use these parts check for
  // null.
  if (!rb) rb = go->GetComponent<eng::Rigidbody>();
  if (!attackHandler) attackHandler = go->GetComponentInChildren<BaseAttackHandler>(true);
  if (!mainCollider) {
    // The body collider, not one of the trigger volumes of the children.
    for (eng::Collider* c : go->GetComponents<eng::Collider>())
      if (!c->IsTrigger()) {
        mainCollider = c;
        break;
      }
  }
  if (!_animation) _animation = go->GetComponentInChildren<CharacterAnimation>(true);
  if (!animator) animator = go->GetComponentInChildren<eng::Animator>(true);
  if (!agent) agent = go->GetComponent<eng::NavMeshAgent>();
  const std::string& name = Name();
  if (!rb) eng::Log::Warning(name + " rigidbody component not found!");
  if (!attackHandler) eng::Log::Warning(name + " attack handler component not found!");
  if (!mainCollider) eng::Log::Warning(name + " collider component not found!");
  if (!_animation) eng::Log::Warning(name + " character animation component not found!");
  if (!animator) eng::Log::Warning(name + " animator component not found!");
  if (!agent) eng::Log::Warning(name + " agent component not found!");
  if (IFrozenable* f = go->GetComponent<IFrozenable>()) {
    frozenable_ = f;
    // Kept beside the interface pointer so that IsFrozen can test the component before calling
    // through frozenable_. If the object is not a Component the cast gives null and the character
    // counts as not frozen.
    frozenHolder_ = dynamic_cast<eng::Component*>(f);
  }
  // Placed before a battle starts (and initialises it), a character already has its full
  // hit points: a first stray bullet must not find it at 0.
  currentHp = Hp();
}

void ShooterCharacter::Update() {
  if (GameManager::IsState(GameState::Gameplay) && !IsFrozen() && currentState) {
    // OnExecute may call ChangeState, which replaces currentState. The raised depth marks that a
    // state callback is still on the stack.
    ++stateDepth_;
    State* s = currentState.get();
    s->OnExecute(*this);
    --stateDepth_;
  }
  // Old states are freed here, once no callback is running. Clearing them earlier could destroy a
  // state whose method has yet to return.
  if (stateDepth_ == 0) retiredStates_.clear();
  // The cooldown also runs while frozen or outside Gameplay. With a cooldown of 1 second and
  // frames of 0.4, the attack is ready on the third frame at 1.2, and the extra 0.2 is dropped.
  if (!canAttack) {
    attackTimer += eng::Time::DeltaTime();
    if (attackTimer >= attackCooldown) {
      canAttack = true;
      attackTimer = 0;
    }
  }
}

// --- derived values ---

std::shared_ptr<CharacterStat> ShooterCharacter::Stat() const {
  if (DataManager* dm = DataManager::Ins()) return dm->GetCharacterStat(type);
  // Without a DataManager a default stat stands in, so Hp and Atk can always dereference the
  // result.
  return std::make_shared<CharacterStat>();
}

int ShooterCharacter::Hp() const { return Stat()->hp; }
int ShooterCharacter::Atk() const { return Stat()->atk; }

bool ShooterCharacter::IsHavingEnemyInRange() const {
  return std::any_of(attackableTargets.begin(), attackableTargets.end(),
                     [](const TargetRef& r) { return r.Get() != nullptr; });
}

bool ShooterCharacter::IsDestination() const {
  eng::Vec3 p = transform().Position();
  // Height is ignored. An offset of (0.06, 0.06) is about 0.085 away and counts as arrived, while
  // (0.08, 0.08) is about 0.113 and does not.
  return glm::length(eng::Vec2(p.x - destination.x, p.z - destination.z)) < 0.1f;
}

bool ShooterCharacter::IsFrozen() const { return frozenHolder_ && frozenable_ && frozenable_->IsFrozen(); }

BaseAttackHandler* ShooterCharacter::AttackHandler() const { return attackHandler.Get(); }
eng::NavMeshAgent* ShooterCharacter::Agent() const { return agent.Get(); }
eng::Rigidbody* ShooterCharacter::Rb() const { return rb.Get(); }

// --- targets ---

void ShooterCharacter::AddTarget(ITargetable* target) { AddTargetOnce(attackableTargets, target); }

void ShooterCharacter::RemoveTarget(ITargetable* target) { RemoveTargetOnce(attackableTargets, target); }

void ShooterCharacter::OnCharacterDeadEvent(ITargetable* target) {
  RemoveTarget(target);
  // Entries whose object is gone are dropped at the same time.
  attackableTargets.erase(std::remove_if(attackableTargets.begin(), attackableTargets.end(),
                                         [](const TargetRef& r) { return !r.Get(); }),
                          attackableTargets.end());
}

// --- state machine ---

void ShooterCharacter::ChangeState(std::unique_ptr<State> next) {
  // Covers OnExit and OnEnter as well, so a state change made inside either of them does not free
  // a state still in use. The old state leaves before the new one enters.
  ++stateDepth_;
  if (currentState) currentState->OnExit(*this);
  // The old state may be the one whose OnExecute is running: keep it alive until it returns.
  if (currentState) retiredStates_.push_back(std::move(currentState));
  currentState = std::move(next);
  if (currentState) currentState->OnEnter(*this);
  --stateDepth_;
}

void ShooterCharacter::InitCharacter() {
  isDead = false;
  currentHp = Hp();
  ChangeState(std::make_unique<CharacterIdleState>());
}

// --- damage and death ---

void ShooterCharacter::TakeDamage(int damage) {
  if (isDead || isImmortality) return;
  // Any hit on a frozen character kills it, whatever the damage and the hit points left.
  if (IsFrozen()) {
    DieOnFrozen();
    return;
  }
  currentHp -= damage;
  eng::Log::Info(Name() + ": take " + std::to_string(damage) + " damage, hp left: " + std::to_string(currentHp));
  if (currentHp <= 0) {
    currentHp = 0;
    Die();
  }
}

void ShooterCharacter::Die() { DieCommon(false); }
void ShooterCharacter::DieOnFrozen() { DieCommon(true); }

void ShooterCharacter::DieCommon(bool frozen) {
  // Set before the event and the state change, so listeners already see a dead character and
  // further hits return early in TakeDamage.
  isDead = true;
  StopMoving();
  Events::Post<EventID::OnCharacterDead>(static_cast<ITargetable*>(this));
  ChangeState(std::make_unique<CharacterDieState>());
  // With pieces, the character breaks, leaves the registry and is destroyed. Without them the body
  // stays in the scene, where OnResurrection can still bring it back.
  if (auto* pieces = gameObject()->GetComponent<BaseDestructableObject>()) {
    if (frozen)
      pieces->OnDestructionByFrozen();
    else
      pieces->OnDestruction();
    LevelManager::Ins()->RemoveSpawnedObject(this, false);
    GetScene()->Destroy(gameObject());
    return;
  }
  // As a trigger the remaining body no longer blocks others; IERevive makes it solid again.
  if (eng::Collider* c = mainCollider.Get()) c->SetTrigger(true);
}

void ShooterCharacter::OnFrozen() { StopMoving(); }

// --- movement and attack ---

void ShooterCharacter::SetDestination(const eng::Vec3& target) {
  eng::NavMeshAgent* a = agent.Get();
  // Without an active agent the stored destination stays unchanged too, so IsDestination keeps
  // judging by the last accepted one.
  if (!a || !a->IsActiveAndEnabled()) return;
  destination = target;
  a->SetDestination(target);
  FaceHorizontally(target);
}

// Turning only when the heading is off by more than a few degrees: every change of the
// transform makes the navigation re-place the agent, which would stall a walk that re-aims each
// frame (the agent turns the body along its path by itself).
void ShooterCharacter::FaceHorizontally(const eng::Vec3& target) {
  eng::Vec3 p = transform().Position();
  eng::Vec3 to(target.x - p.x, 0, target.z - p.z);
  if (glm::length(to) < 1e-5f) return;
  eng::Vec3 f = transform().Forward();
  f.y = 0;
  // A larger cosine means a smaller angle, so this returns when the heading is already within
  // kFacingSlack degrees. A body facing straight up or down has no horizontal heading and is
  // always turned.
  if (glm::length(f) > 1e-5f && glm::dot(glm::normalize(f), glm::normalize(to)) > std::cos(glm::radians(kFacingSlack)))
    return;
  transform().LookAt(p + to);
}

// Walking to its own position ends the walk and makes IsDestination true. The facing stays,
// because the horizontal offset is zero.
void ShooterCharacter::StopMoving() { SetDestination(transform().Position()); }

void ShooterCharacter::Attack(ITargetable* target) {
  if (!target || !canAttack) return;
  if (CharacterAnimation* anim = _animation.Get()) anim->AttackAnimation();
  FaceHorizontally(target->Tf().Position());
  if (BaseAttackHandler* h = attackHandler.Get()) h->Attack(target, Atk());
  // Blocks further attacks until Update has counted the cooldown. It is spent even when there is
  // no attack handler.
  canAttack = false;
}

void ShooterCharacter::StopAttack() {
  if (BaseAttackHandler* h = attackHandler.Get()) h->StopAttack();
}

void ShooterCharacter::AttackNearestTarget() {
  BattleManager* battle = BattleManager::Ins();
  // Without a battle manager the target is null, and Attack returns without spending the cooldown.
  Attack(battle ? battle->GetNearestTargetToAttack(this) : nullptr);
}

void ShooterCharacter::RefreshNavmesh() {
  if (eng::NavMeshAgent* a = agent.Get()) {
    // Ends with the agent enabled, even if it was disabled before the call.
    a->SetEnabled(false);
    a->SetEnabled(true);
  }
}

void ShooterCharacter::EnableAgent() {
  if (eng::NavMeshAgent* a = agent.Get()) a->SetEnabled(true);
}

// --- animation ---

void ShooterCharacter::ChangeAnim(const std::string& name) {
  if (CharacterAnimation* a = _animation.Get()) a->ChangeAnim(name);
}
void ShooterCharacter::WaitAndChangeAnim(const std::string& name) { ChangeAnim(name); }
void ShooterCharacter::StopChangeAnim() {
  if (CharacterAnimation* a = _animation.Get()) a->StopChangeAnim();
}
void ShooterCharacter::StopWaitAnim() {
  if (CharacterAnimation* a = _animation.Get()) a->StopWaitAnim();
}

// --- syringe effects ---

void ShooterCharacter::OnSuicide() {
  if (isDead) return;
  currentHp = 0;
  // Die is called directly rather than through TakeDamage, so neither immortality nor being frozen
  // changes this death.
  isImmortality = false;
  Die();
}

void ShooterCharacter::OnResurrection() {
  if (isDead) StartCoroutine(IERevive());
}

void ShooterCharacter::OnImmortality() { isImmortality = true; }

void ShooterCharacter::OnVirus() {
  // The character stays alive; the death event makes others drop it as a target before it changes
  // sides. It then joins the battle again under the new party. An Ally becomes an Enemy, and any
  // other party becomes an Ally.
  Events::Post<EventID::OnCharacterDead>(static_cast<ITargetable*>(this));
  SetParty(party == CharacterParty::Ally ? CharacterParty::Enemy : CharacterParty::Ally);
  BattleManager::Ins()->AddCharacter(this);
}

void ShooterCharacter::OnX5() {
  const SpawnItemStat* stat = DataManager::Ins()->SpawnItemData().GetSpawnItemStat(type);
  const eng::Template* tpl = stat ? stat->Template() : nullptr;
  if (!tpl) {
    eng::Log::Error(Name() + ": no template to copy");
    return;
  }
  const eng::Vec3 at = transform().Position();
  // Copies stand beside the original along x: for an original at x = 10 they appear at 14, 12, 8
  // and 6, leaving its own place free.
  for (float dx : {4.f, 2.f, -2.f, -4.f}) {
    eng::GameObject* copy = GetScene()->Instantiate(*tpl, at + eng::Vec3(dx, 0, 0), eng::Quat(1, 0, 0, 0));
    if (!copy) continue;
    if (auto* c = copy->GetComponent<ShooterCharacter>()) {
      // During a battle a copy needs its idle state at once, since Update does nothing without a
      // current state.
      if (GameManager::IsState(GameState::Gameplay)) c->InitCharacter();
      BattleManager::Ins()->AddCharacter(c);
    }
    if (auto* s = copy->GetComponent<ISpawnable>()) LevelManager::Ins()->AddSpawnedObject(s);
  }
}

void ShooterCharacter::OnRemover() {
  LevelManager::Ins()->RemoveSpawnedObject(this, false);
  Events::Post<EventID::OnCharacterDead>(static_cast<ITargetable*>(this));
  GetScene()->Destroy(gameObject());
}

// isDead stays true during the wait, so hits are ignored until the animation is over. Without a
// "Revive" parameter there is no wait and the character is back at once.
eng::Routine ShooterCharacter::IERevive() {
  CharacterAnimation* anim = _animation.Get();
  if (anim && anim->HasParameter("Revive")) {
    ChangeAnim("Revive");
    co_await eng::WaitSeconds{2.75f};
  }
  isDead = false;
  currentHp = Hp();
  // Life and hit points are restored first, so the battle receives a living character.
  BattleManager::Ins()->AddCharacter(this);
  if (eng::Collider* c = mainCollider.Get()) c->SetTrigger(false);
  ChangeState(std::make_unique<CharacterIdleState>());
}
