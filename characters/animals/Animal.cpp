/*
 * Runs an animal's life from lookup of its parts to death, revival, copying or infection. Each
 * frame Update hands control to the current state object, which can steer the animal through the
 * movement, chase and attack methods here; a state swap goes through ChangeState, which keeps the
 * old state alive long enough to return. Two lists of weak references hold the hostiles in attack
 * range and in chase range, and a death event purges both. Damage and syringes share one death
 * pattern: mark dead, stop, announce, then enter the die state. Infection builds on that pattern
 * with a timed routine that puts a zombie in the animal's place.
 */
#include "characters/animals/Animal.h"

#include <algorithm>
#include <cmath>

#include "characters/BaseAttackHandler.h"
#include "characters/BaseDestructableObject.h"
#include "characters/BattleManager.h"
#include "characters/CharacterAnimation.h"
#include "characters/ShooterCharacter.h"
#include "characters/animals/AnimalStates.h"
#include "core/data/DataManager.h"
#include "core/events/EventDispatcher.h"
#include "core/game/GameManager.h"
#include "core/level/LevelManager.h"
#include "core/types/IFrozenable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace {

// Seconds after a death syringe before the body is removed.
constexpr float kSuicideRemovalDelay = 2.f;

void PostDead(ITargetable* t) { Events::Post<EventID::OnCharacterDead>(t); }

void RemoveFromRegistry(ISpawnable* s) {
  if (LevelManager* lm = LevelManager::Ins()) lm->RemoveSpawnedObject(s, false);
}

void AddToBattle(ITargetable* t) {
  if (BattleManager* b = BattleManager::Ins()) b->AddCharacter(t);
}

}  // namespace

// Handles already filled by the template are kept; only empty ones are looked up. Missing parts
// are logged rather than fatal, which is why the other methods test each handle before using it.
void Animal::Awake() {
  if (auto* hub = EventDispatcher::Ins())
    onCharacterDead_ = hub->Subscribe<EventID::OnCharacterDead>(this, &Animal::OnCharacterDeadEvent);
  eng::GameObject* go = gameObject();
  if (!rb) rb = go->GetComponent<eng::Rigidbody>();
  if (!attackHandler) attackHandler = go->GetComponentInChildren<BaseAttackHandler>(true);
  // The body collider is the first one that is not a trigger, so range triggers on the same object
  // are passed over. Death and revival switch this collider between trigger and solid.
  if (!mainCollider)
    for (eng::Collider* c : go->GetComponents<eng::Collider>())
      if (!c->IsTrigger()) {
        mainCollider = c;
        break;
      }
  if (!_animation) _animation = go->GetComponentInChildren<CharacterAnimation>(true);
  if (!agent) agent = go->GetComponent<eng::NavMeshAgent>();
  const std::string& name = Name();
  if (!rb) eng::Log::Warning(name + " rigidbody component not found!");
  if (!attackHandler) eng::Log::Warning(name + " attack handler component not found!");
  if (!agent) eng::Log::Warning(name + " not found component agent!");
  // The interface pointer alone cannot tell whether its component still exists, so a handle to
  // that component is stored beside it. IsFrozen tests the handle before it touches the pointer.
  if (IFrozenable* f = go->GetComponent<IFrozenable>()) {
    frozenable_ = f;
    frozenHolder_ = dynamic_cast<eng::Component*>(f);
  }
}

void Animal::Update() {
  // Thinking stops outside Gameplay and while frozen, but the cooldown below sits outside this
  // condition and keeps running.
  if (GameManager::IsState(GameState::Gameplay) && !IsFrozen() && currentState) {
    ++stateDepth_;
    currentState->OnExecute(*this);
    --stateDepth_;
  }
  // Replaced states are freed only here, once no state call is on the stack. Freeing them inside
  // ChangeState would delete the object whose OnExecute is still running.
  if (stateDepth_ == 0) retiredStates_.clear();
  if (!canAttack) {
    attackTimer += eng::Time::DeltaTime();
    // Time beyond the cooldown is dropped, not carried over: with a cooldown of 1, a timer going
    // from 0.95 to 1.05 restarts at 0.
    if (attackTimer >= attackCooldown) {
      canAttack = true;
      attackTimer = 0;
    }
  }
}

// --- derived values ---

bool Animal::IsHavingEnemyInRange() const {
  // Entries whose component has been destroyed read as null and do not count, so a stale list
  // cannot report an enemy.
  return std::any_of(attackableTargets.begin(), attackableTargets.end(), [](const TargetRef& r) { return r.Get(); });
}

bool Animal::IsFollowingTarget() const {
  return std::any_of(followableTargets.begin(), followableTargets.end(), [](const TargetRef& r) { return r.Get(); });
}

// Height is ignored, so a destination sampled slightly above or below the animal's origin still
// counts as reached.
bool Animal::IsDestination() const {
  eng::Vec3 p = transform().Position();
  return glm::length(eng::Vec2(p.x - destination.x, p.z - destination.z)) < 0.1f;
}

bool Animal::IsFrozen() const { return frozenHolder_ && frozenable_ && frozenable_->IsFrozen(); }

BaseAttackHandler* Animal::AttackHandler() const { return attackHandler.Get(); }
eng::NavMeshAgent* Animal::Agent() const { return agent.Get(); }
eng::Rigidbody* Animal::Rb() const { return rb.Get(); }
eng::GameObject* Animal::ParticleBlood() const {
  eng::ParticleSystem* p = particleBlood.Get();
  return p ? p->gameObject() : nullptr;
}

void Animal::SetParty(CharacterParty p) {
  // Setting the same party again must not wipe the lists, since the targets in them are still
  // valid.
  if (p == party) return;
  party = p;
  attackableTargets.clear();
  followableTargets.clear();
}

// --- targets ---

void Animal::AddTarget(ITargetable* target) {
  if (target) attackableTargets.push_back(TargetRef(target));
}

void Animal::RemoveTarget(ITargetable* target) { RemoveTargetOnce(attackableTargets, target); }

void Animal::AddFollowable(ITargetable* target) { AddTargetOnce(followableTargets, target); }

void Animal::RemoveFollowable(ITargetable* target) { RemoveTargetOnce(followableTargets, target); }

void Animal::OnCharacterDeadEvent(ITargetable* target) {
  // Every occurrence goes (a target with several colliders entered once per collider), and so
  // do entries whose object is gone.
  auto gone = [target](const TargetRef& r) { return r.Is(target) || !r.Get(); };
  std::erase_if(attackableTargets, gone);
  std::erase_if(followableTargets, gone);
}

// --- state machine ---

void Animal::ChangeState(std::unique_ptr<State> next) {
  ++stateDepth_;
  if (currentState) currentState->OnExit(*this);
  if (currentState) retiredStates_.push_back(std::move(currentState));
  currentState = std::move(next);
  if (currentState) currentState->OnEnter(*this);
  --stateDepth_;
}

void Animal::InitAnimal() {
  eng::Log::Info("init animal " + Name());
  isDead = false;
  currentHp = hp;
  ChangeState(std::make_unique<AnimalIdleState>());
}

// --- movement and attack ---

void Animal::SetDestination(const eng::Vec3& target) {
  eng::NavMeshAgent* a = agent.Get();
  // With no usable agent the stored destination stays as it was, so IsDestination keeps measuring
  // against the last goal the agent was really given.
  if (!a || !a->IsActiveAndEnabled()) return;
  destination = target;
  a->SetDestination(target);
}

// Makes the current position the goal, so IsDestination holds at once. Does nothing while the
// agent is disabled.
void Animal::StopMoving() { SetDestination(transform().Position()); }

void Animal::RandomMove() {
  // The random point may lie above or below the ground, so it is snapped to the mesh before use.
  const eng::Vec3 around = transform().Position() + eng::Random::InsideUnitSphere() * moveRadius;
  if (auto hit = eng::NavMesh::SamplePosition(around, moveRadius)) SetDestination(hit->position);
}

void Animal::FaceHorizontally(const eng::Vec3& target) {
  eng::Vec3 p = transform().Position();
  eng::Vec3 to(target.x - p.x, 0, target.z - p.z);
  // A target straight above or below leaves no horizontal direction to look along, so the heading
  // is kept.
  if (glm::length(to) < 1e-5f) return;
  transform().LookAt(p + to);
}

void Animal::Attack(ITargetable* target) {
  // A null target returns before the cooldown starts, so AttackNearestTarget can pass null when
  // there is no battle or nobody to attack.
  if (!target || !canAttack) return;
  ChangeAnim("Fight");
  FaceHorizontally(target->Tf().Position());
  if (BaseAttackHandler* h = attackHandler.Get()) h->Attack(target, atk);
  canAttack = false;
}

void Animal::AttackNearestTarget() {
  BattleManager* battle = BattleManager::Ins();
  Attack(battle ? battle->GetNearestTargetToAttack(this) : nullptr);
}

void Animal::FollowTarget() {
  for (const TargetRef& r : followableTargets)
    if (ITargetable* t = r.Get()) {
      SetDestination(t->Tf().Position());
      return;
    }
}

// The walking speed is remembered and put back as it was, so chases never leave the speed
// drifting by rounding.
void Animal::SpeedUp() {
  eng::NavMeshAgent* a = agent.Get();
  if (!a) return;
  // The walking speed is captured only on the first call. From 4, the chase speed is 6, and a
  // second call gives 6 again rather than 9.
  if (!spedUp_) walkSpeed_ = a->Speed();
  spedUp_ = true;
  a->SetSpeed(walkSpeed_ * kChaseSpeedFactor);
}

void Animal::SpeedDown() {
  eng::NavMeshAgent* a = agent.Get();
  if (!a) return;
  a->SetSpeed(spedUp_ ? walkSpeed_ : a->Speed() / kChaseSpeedFactor);
  spedUp_ = false;
}

void Animal::EnableAgent() {
  if (eng::NavMeshAgent* a = agent.Get()) a->SetEnabled(true);
}

// --- animation ---

void Animal::ChangeAnim(const std::string& name) {
  if (CharacterAnimation* a = _animation.Get()) a->ChangeAnim(name);
}

void Animal::StopChangeAnim() {
  if (CharacterAnimation* a = _animation.Get()) a->StopChangeAnim();
}

// --- damage and death ---

void Animal::TakeDamage(int damage) {
  if (isDead || isImmortality) return;
  // Any hit on a frozen animal kills it, whatever the damage.
  if (IsFrozen()) {
    DieOnFrozen();
    return;
  }
  // Overkill is clamped: 20 hit points less 50 damage gives -30, stored as 0.
  currentHp -= damage;
  if (currentHp > 0) return;
  currentHp = 0;
  DieCommon(false);
}

void Animal::DieOnFrozen() { DieCommon(true); }

void Animal::DieCommon(bool frozen) {
  // Set before the announcement so that listeners already see the animal as dead, and so that
  // further damage is ignored.
  isDead = true;
  StopMoving();
  PostDead(this);
  ChangeState(std::make_unique<AnimalDieState>());
  // With pieces to scatter, the object leaves the registry and is destroyed at once. Without them
  // the body stays, and its collider becomes a trigger so that it no longer blocks anything.
  if (auto* pieces = gameObject()->GetComponent<BaseDestructableObject>()) {
    if (frozen)
      pieces->OnDestructionByFrozen();
    else
      pieces->OnDestruction();
    RemoveFromRegistry(this);
    GetScene()->Destroy(gameObject());
    return;
  }
  if (eng::Collider* c = mainCollider.Get()) c->SetTrigger(true);
}

bool Animal::InWorld() const {
  const eng::GameObject* go = gameObject();
  return go && !go->IsDestroyRequested() && GetScene();
}

// --- syringe effects ---

void Animal::Suicide(bool scheduleRemoval) {
  // An animal that is already dead keeps its state, and no further removal is scheduled.
  // Immortality gives no protection here, unlike in TakeDamage; it is cleared instead.
  if (isDead) return;
  currentHp = 0;
  isDead = true;
  isImmortality = false;
  StopMoving();
  PostDead(this);
  ChangeState(std::make_unique<AnimalDieState>());
  if (eng::Collider* c = mainCollider.Get()) c->SetTrigger(true);
  if (!scheduleRemoval) return;
  // The removal stands even if the animal is revived meanwhile; it is announced again so that a
  // revived animal leaves the party lists before it goes.
  Invoke(
      [this] {
        PostDead(this);
        RemoveFromRegistry(this);
        GetScene()->Destroy(gameObject());
      },
      kSuicideRemovalDelay);
}

void Animal::OnSuicide() { Suicide(true); }

// Reverses the steps of a death that left a body: hit points, battle membership, state and solid
// collider all come back.
void Animal::OnResurrection() {
  isDead = false;
  currentHp = hp;
  AddToBattle(this);
  ChangeState(std::make_unique<AnimalIdleState>());
  if (eng::Collider* c = mainCollider.Get()) c->SetTrigger(false);
}

void Animal::OnVirus() {
  // Announced while the old party is still set, so that the animal leaves its former side before
  // it is added to the new one. Ally becomes Enemy; Enemy and Neutral both become Ally.
  PostDead(this);
  SetParty(party == CharacterParty::Ally ? CharacterParty::Enemy : CharacterParty::Ally);
  AddToBattle(this);
}

void Animal::OnX5() {
  DataManager* dm = DataManager::Ins();
  const SpawnItemStat* stat = dm ? dm->SpawnItemData().GetSpawnItemStat(type) : nullptr;
  const eng::Template* tpl = stat ? stat->Template() : nullptr;
  if (!tpl) {
    eng::Log::Error(Name() + ": no template to copy");
    return;
  }
  const eng::Vec3 at = transform().Position();
  // Four copies stand in a row along x: an animal at x = 10 gets them at 14, 12, 8 and 6. A copy
  // that fails to appear does not stop the others.
  for (float dx : {4.f, 2.f, -2.f, -4.f}) {
    eng::GameObject* copy = GetScene()->Instantiate(*tpl, at + eng::Vec3(dx, 0, 0), eng::Quat(1, 0, 0, 0));
    if (!copy) continue;
    if (auto* a = copy->GetComponent<Animal>()) {
      // Outside Gameplay the copy is left without a state, so its Update has nothing to run until
      // InitAnimal is called.
      if (GameManager::IsState(GameState::Gameplay)) a->InitAnimal();
      AddToBattle(a);
    }
    if (auto* s = copy->GetComponent<ISpawnable>())
      if (LevelManager* lm = LevelManager::Ins()) lm->AddSpawnedObject(s);
  }
}

void Animal::OnRemover() {
  PostDead(this);
  RemoveFromRegistry(this);
  GetScene()->Destroy(gameObject());
}

// --- infection ---

void Animal::OnInfected() {
  // One infection per animal: a second zombie syringe on the dying animal makes no second zombie.
  if (isInfected) return;
  // Leaves the current state through its OnExit before the infection begins. The flag is set
  // before the routine starts, so a repeated call returns early.
  ChangeState(nullptr);
  StopMoving();
  isInfected = true;
  StartCoroutine(IEInfected());
}

eng::Routine Animal::IEInfected() {
  // Passes false because OnRemover at the end of this routine does the removal. With the default
  // times the zombie appears after 1.5 seconds and the animal goes at 2.5. On an animal already
  // dead this call does nothing, but the rest still runs.
  Suicide(false);
  if (eng::ParticleSystem* blood = particleBlood.Get()) {
    blood->gameObject()->SetActive(true);
    blood->Play();
  }
  co_await eng::WaitSeconds{animTime};
  // A map cleared meanwhile destroys the animal (this routine ends with it); one being destroyed
  // this very frame gets no zombie either.
  if (!InWorld()) co_return;
  // Only the model is hidden: the animal object has to outlive the second wait, because this
  // routine ends with it.
  if (eng::GameObject* body = model.Get()) body->SetActive(false);
  RemoveFromRegistry(this);
  eng::Handle<ShooterCharacter> zombie;
  if (zombieTemplate) {
    eng::GameObject* z = GetScene()->Instantiate(*zombieTemplate, transform().Position(), transform().Rotation());
    if (ShooterCharacter* c = z ? z->GetComponent<ShooterCharacter>() : nullptr) {
      zombie = c;
      AddToBattle(c);
      if (LevelManager* lm = LevelManager::Ins()) lm->AddSpawnedObject(c);
    }
  } else {
    eng::Log::Warning(Name() + ": no zombie template");
  }
  co_await eng::WaitSeconds{particleTime};
  if (eng::ParticleSystem* blood = particleBlood.Get()) blood->Stop();
  // The zombie may have been destroyed during the wait, so its handle is read again. It is
  // initialised only now, which leaves it without a state while the blood effect plays.
  if (ShooterCharacter* c = zombie.Get(); c && !c->gameObject()->IsDestroyRequested() &&
                                          GameManager::IsState(GameState::Gameplay))
    c->InitCharacter();
  OnRemover();
}
