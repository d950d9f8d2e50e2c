/*
 * Carries a nextbot from setup to death: Awake gathers its figures and components, Start enters
 * the wait state, and Update runs the current state's step and then the bite cooldown. The states
 * make the decisions and call back into the moving, sensing and biting methods here, switching
 * through ChangeState. SetDestination records the goal that IsDestination later measures against.
 * Component handles are tested at each use, so a missing animation, agent or sensor turns the
 * matching calls into no-ops.
 */
#include "backroom/BackroomCharacter.h"

#include <algorithm>

#include "backroom/BackroomManager.h"
#include "backroom/BackroomPlayer.h"
#include "backroom/BackroomSpawnPoint.h"
#include "backroom/BackroomWaitState.h"
#include "backroom/BackroomWanderState.h"
#include "backroom/BackroomChaseState.h"
#include "backroom/BackroomHuntState.h"
#include "backroom/BackroomAttackState.h"
#include "characters/AISensor.h"
#include "characters/BaseAttackHandler.h"
#include "characters/BaseDestructableObject.h"
#include "characters/CharacterAnimation.h"
#include "core/data/DataManager.h"
#include "core/game/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

namespace {
// Seconds a body without a BaseDestructableObject stays in the scene after death.
constexpr float kLieTime = 5.f;
}

eng::Transform* BackroomCharacter::TransformOf(const eng::Handle<eng::GameObject>& h) {
  eng::GameObject* go = h.Get();
  return go ? &go->transform() : nullptr;
}

BaseAttackHandler* BackroomCharacter::AttackHandler() const { return attackHandler.Get(); }

void BackroomCharacter::Awake() {
  const BackroomCharacterStat* row = nullptr;
  if (DataManager* data = DataManager::Exists() ? DataManager::Ins() : nullptr)
    row = data->BackroomCharData().GetBackroomCharacterStat(type);
  if (row) {
    stat = *row;
    currentHp = stat.hp;
    hasStat_ = true;
  } else {
    // A kind without figures cannot fight: it stays where it is, with no state and no bite.
    eng::Log::Error(Name() + ": no backroom figures for " + eng::EnumName(type) + ", left disabled");
  }
  m_Animation = gameObject()->GetComponentInChildren<CharacterAnimation>(true);
  agent = gameObject()->GetComponent<eng::NavMeshAgent>();
  attackHandler = gameObject()->GetComponentInChildren<BaseAttackHandler>(true);
  aiSensor = gameObject()->GetComponent<AISensor>();
  if (!m_Animation) eng::Log::Error(Name() + " not found component character animation!");
  if (!agent) eng::Log::Error(Name() + " not found component agent!");
  if (!attackHandler) eng::Log::Error(Name() + " attack handler component not found!");
  if (!aiSensor) eng::Log::Error(Name() + " ai sensor component not found");
  // Turning belongs to FacePoint and ResetRotate; an agent that also rotated the body would work
  // against them.
  if (auto* a = agent.Get()) a->SetUpdateRotation(false);
  if (!hasStat_) return;
  if (EventDispatcher* hub = EventDispatcher::Exists() ? EventDispatcher::Ins() : nullptr) {
    onPlayerDead_ = hub->Subscribe<EventID::OnPlayerDeadBackroom>(this, &BackroomCharacter::OnPlayerDeadBackroom);
    onChaseOn_ = hub->Subscribe<EventID::BackroomChaseOn>(this, &BackroomCharacter::OnChaseOn);
  }
}

void BackroomCharacter::Start() {
  if (!hasStat_) return;
  FindTarget();
  ToWait();
}

void BackroomCharacter::Update() {
  if (!hasStat_ || isDead) return;
  if (GameManager::IsState(GameState::Backroom) && currentState) {
    // A state may replace itself while it runs: keep it alive until its step ends.
    IState<BackroomCharacter>* running = currentState.get();
    running->OnExecute(*this);
    retired_.reset();
  }
  // This counts outside the state check, so it also runs when the game state is not Backroom. The
  // frame of the bite counts too: with attackCooldown 1 and frames of 0.25 s, the bite's frame and
  // the three after it add up to 1, and the next bite can come on the fourth.
  if (!canAttack) {
    attackTimer += eng::Time::DeltaTime();
    if (attackTimer >= attackCooldown) {
      canAttack = true;
      attackTimer = 0;
    }
  }
}

void BackroomCharacter::OnDestroy() { RemoveListeners(); }

void BackroomCharacter::RemoveListeners() {
  onPlayerDead_.Reset();
  onChaseOn_.Reset();
}

// The list holds bare pointers, and the attack state goes on while it is not empty, so a dead
// player has to be taken out.
void BackroomCharacter::OnPlayerDeadBackroom(BasePlayer* player) {
  if (player) RemoveTarget(player);
}

// Only the guard flag changes here; the current state runs on until it makes a transition itself.
void BackroomCharacter::OnChaseOn() { isWaitType = false; }

std::string BackroomCharacter::StateName() const {
  IState<BackroomCharacter>* s = currentState.get();
  if (!s) return "";
  if (dynamic_cast<BackroomWaitState*>(s)) return "Wait";
  if (dynamic_cast<BackroomWanderState*>(s)) return "Wander";
  if (dynamic_cast<BackroomChaseState*>(s)) return "Chase";
  if (dynamic_cast<BackroomHuntState*>(s)) return "Hunt";
  if (dynamic_cast<BackroomAttackState*>(s)) return "Attack";
  return "";
}

// The old state gets its OnExit before the new one is installed, and the new one is already
// current when its OnEnter runs. After a call from outside a step, the old state stays in retired_
// until the next step or change. Passing nullptr leaves no state, as death does.
void BackroomCharacter::ChangeState(std::unique_ptr<IState<BackroomCharacter>> newState) {
  if (currentState) currentState->OnExit(*this);
  retired_ = std::move(currentState);
  currentState = std::move(newState);
  if (currentState) currentState->OnEnter(*this);
}

void BackroomCharacter::ToWait() { ChangeState(std::make_unique<BackroomWaitState>()); }
void BackroomCharacter::ToWander() { ChangeState(std::make_unique<BackroomWanderState>()); }
void BackroomCharacter::ToChase(eng::Transform* target) { ChangeState(std::make_unique<BackroomChaseState>(target)); }
void BackroomCharacter::ToHunt() { ChangeState(std::make_unique<BackroomHuntState>()); }
void BackroomCharacter::ToAttack(eng::Transform* resume) {
  ChangeState(std::make_unique<BackroomAttackState>(resume));
}

// Height is ignored: an offset of (0.06, 2, 0.06) measures about 0.085 and counts as arrived.
// Before the first SetDestination the goal is the world origin.
bool BackroomCharacter::IsDestination() const {
  eng::Vec3 d = transform().Position() - destination;
  d.y = 0;
  return glm::length(d) < 0.1f;
}

eng::Transform* BackroomCharacter::NearestTarget() const {
  AISensor* s = aiSensor.Get();
  return s ? s->NearestTarget() : nullptr;
}

void BackroomCharacter::ChangeSpeed(SpeedState speed) {
  eng::NavMeshAgent* a = agent.Get();
  if (!a) return;
  a->SetSpeed(speed == SpeedState::Wander ? wanderSpeed : speed == SpeedState::Chase ? chaseSpeed : huntSpeed);
}

void BackroomCharacter::FacePoint(const eng::Vec3& p) {
  eng::Vec3 to = p - transform().Position();
  to.y = 0;
  // With no horizontal offset there is no direction, so the present yaw stays. StopMoving relies
  // on this, since its goal is the nextbot's own position.
  if (glm::length(to) < 1e-4f) return;
  // x comes before z because yaw 0 looks along +z: a point straight along +x gives atan2(1, 0),
  // which is 90 degrees.
  const float yaw = glm::degrees(std::atan2(to.x, to.z));
  transform().SetRotation(eng::QuatFromEuler({0, yaw, 0}));
}

void BackroomCharacter::SetDestination(const eng::Vec3& p) {
  eng::NavMeshAgent* a = agent.Get();
  // Tested before destination is written, so the recorded goal changes only together with the
  // agent's.
  if (!a || !a->IsActiveAndEnabled()) return;
  destination = p;
  a->SetDestination(p);
  FacePoint(p);
}

void BackroomCharacter::StopMoving() { SetDestination(transform().Position()); }

bool BackroomCharacter::RandomMove() {
  const eng::Vec3 here = transform().Position();
  for (int i = 0; i < kRandomMoveTries; ++i) {
    // The offset is three-dimensional, so the candidate may hang above or below the floor; the
    // goal is the mesh point found for it, not the candidate.
    eng::Vec3 candidate = here + eng::Random::InsideUnitSphere() * moveRadius;
    if (auto hit = eng::NavMesh::SamplePosition(candidate, moveRadius)) {
      SetDestination(hit->position);
      return true;
    }
  }
  eng::Log::Warning(Name() + ": no walkable point within " + std::to_string(int(moveRadius)) + " after " +
                    std::to_string(kRandomMoveTries) + " tries");
  return false;
}

void BackroomCharacter::ReturnToSpawnPoint() {
  if (BackroomSpawnPoint* p = spawnOwner.Get()) SetDestination(p->transform().Position());
}

void BackroomCharacter::ResetRotate() {
  if (BackroomSpawnPoint* p = spawnOwner.Get()) transform().SetRotation(p->transform().Rotation());
}

// Asks the manager for the player, not the sensor, so the player need not be sensed. The position
// is copied, so following a moving player takes repeated calls; a dead or absent one leaves the
// last goal in force.
void BackroomCharacter::HuntPlayer() {
  BackroomManager* m = BackroomManager::Exists() ? BackroomManager::Ins() : nullptr;
  BackroomPlayer* player = m ? m->Player() : nullptr;
  if (player && !player->IsDead()) SetDestination(player->transform().Position());
}

void BackroomCharacter::ChangeAnim(const std::string& name) {
  if (CharacterAnimation* a = m_Animation.Get()) a->ChangeAnim(name);
}

void BackroomCharacter::FindTarget() {
  if (AISensor* s = aiSensor.Get()) s->DetectTarget();
}

void BackroomCharacter::ResetSensing() {
  if (AISensor* s = aiSensor.Get()) {
    s->ForgetTarget();
    s->DetectTarget();
  }
}

void BackroomCharacter::AddTarget(ITargetable* target) {
  if (!target || isDead) return;
  // RemoveTarget erases one entry, so a duplicate would keep IsHavingEnemyInRange true after the
  // target was removed.
  if (std::find(attackableTargets.begin(), attackableTargets.end(), target) == attackableTargets.end())
    attackableTargets.push_back(target);
}

void BackroomCharacter::RemoveTarget(ITargetable* target) {
  auto it = std::find(attackableTargets.begin(), attackableTargets.end(), target);
  // The pointer is only compared up to here; null, which AddTarget refuses, therefore stops before
  // the dereference below.
  if (it == attackableTargets.end()) return;
  attackableTargets.erase(it);
  eng::GameObject* go = target->Tf().gameObject();
  eng::Log::Info("Remove " + (go ? go->Name() : std::string("target")));
}

void BackroomCharacter::AttackNearest() {
  if (!canAttack) return;
  ITargetable* nearest = nullptr;
  float best = 0;
  const eng::Vec3 here = transform().Position();
  for (ITargetable* t : attackableTargets) {
    float d = glm::length(t->Tf().Position() - here);
    // The first target is taken whatever its distance, and a tie keeps the earlier one: distances
    // 4, 2, 2 pick the second.
    if (!nearest || d < best) {
      nearest = t;
      best = d;
    }
  }
  // Bites after the loop has ended, because a player's death can come back through
  // OnPlayerDeadBackroom and erase from the list.
  if (nearest) Attack(nearest);
  canAttack = false;
}

void BackroomCharacter::Attack(ITargetable* target) {
  if (!target) return;
  ChangeAnim("Fight");
  FacePoint(target->Tf().Position());
  if (BaseAttackHandler* h = attackHandler.Get()) h->Attack(target, Atk());
}

void BackroomCharacter::RegisterSpawnPoint(BackroomSpawnPoint* point) { spawnOwner = point; }

void BackroomCharacter::TakeDamage(int damage) {
  if (isDead) return;
  currentHp -= damage;
  // From 30 hp a hit of 10 leaves 20 and starts a fresh chase with a new timer, even for a guard;
  // a further 25 gives -5, which is set to 0 below.
  if (currentHp >= 1) {
    BackroomManager* m = BackroomManager::Exists() ? BackroomManager::Ins() : nullptr;
    if (BackroomPlayer* p = m ? m->Player() : nullptr) ToChase(&p->transform());
    return;
  }
  currentHp = 0;
  // Set before the calls below, so a further hit or AddTarget arriving during them returns at once
  // and death runs only once.
  isDead = true;
  // Must come before the agent is disabled, as SetDestination ignores a disabled agent.
  StopMoving();
  ChangeAnim("Death");
  if (BackroomSpawnPoint* p = spawnOwner.Get()) p->UnregisterCharacter();
  ChangeState(nullptr);
  if (BackroomManager* m = BackroomManager::Exists() ? BackroomManager::Ins() : nullptr) m->RemoveCharacter(this);
  // The body may lie for kLieTime before OnDestroy, and must not react to events meanwhile.
  RemoveListeners();
  attackableTargets.clear();
  if (auto* a = agent.Get()) a->SetEnabled(false);
  if (auto* pieces = gameObject()->GetComponent<BaseDestructableObject>()) {
    pieces->OnDestruction();
    GetScene()->Destroy(gameObject());
  } else {
    GetScene()->Destroy(gameObject(), kLieTime);
  }
}
