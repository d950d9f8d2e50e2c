/*
 * Runs a hunter as a state machine: Update lets the current state act, and the state uses the
 * sensor, movement, animation and attack methods here, replacing itself through ChangeState.
 * Walking goes through NavWalk, with destination as the point arrival is measured against. Attack
 * and Update share canAttack: a shot clears it and the timer in Update sets it again. Each shot
 * also starts a delayed sidestep.
 */
#include "prophunt/AIHunt.h"

#include "characters/AISensor.h"
#include "characters/BaseAttackHandler.h"
#include "core/game/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "prophunt/HuntStates.h"
#include "prophunt/NavWalk.h"

void AIHunt::Awake() {
  agent = GetComponent<eng::NavMeshAgent>();
  if (!agent) eng::Log::Error(Name() + " not found component agent!");
  aiSensor = GetComponent<AISensor>();
  if (!aiSensor) eng::Log::Error(Name() + " ai sensor component not found");
  if (!attackHandler) attackHandler = gameObject()->GetComponentInChildren<BaseAttackHandler>();
  if (!attackHandler) eng::Log::Error(Name() + " attack handler component not found!");
  if (!m_Animator) m_Animator = gameObject()->GetComponentInChildren<eng::Animator>();
  if (!m_Animator) eng::Log::Error(Name() + " animator component not found!");
}

void AIHunt::Start() {
  FindTarget();
  ChangeState(std::make_unique<HuntIdleState>());
}

void AIHunt::Update() {
  // Only the state waits for the hunt; the cooldown below runs in every game state. A shot fired
  // here already counts this frame's time towards its cooldown.
  if (GameManager::IsState(GameState::PropHunt) && currentState) currentState->OnExecute(*this);
  if (!canAttack) {
    attackTimer += eng::Time::DeltaTime();
    if (attackTimer >= attackCooldown) {
      canAttack = true;
      attackTimer = 0;
    }
  }
}

eng::Transform* AIHunt::NearestTarget() const {
  AISensor* s = aiSensor.Get();
  return s ? s->NearestTarget() : nullptr;
}

bool AIHunt::IsDestination() const { return NavWalk::Arrived(agent.Get(), transform(), destination); }

std::string AIHunt::StateName() const {
  const IState<AIHunt>* s = currentState.get();
  if (!s) return "None";
  if (dynamic_cast<const HuntIdleState*>(s)) return "Idle";
  if (dynamic_cast<const HuntFindState*>(s)) return "Find";
  // Every state that is neither idle nor find is reported as an attack, so a further state type
  // needs its own test above.
  return "Attack";
}

void AIHunt::ChangeState(std::unique_ptr<IState<AIHunt>> newState) {
  // The old state stays alive until its exit returns (a state may call ChangeState itself).
  std::unique_ptr<IState<AIHunt>> old = std::move(currentState);
  // The current state is already empty during this call, so StateName reads "None" until the new
  // one is stored.
  if (old) old->OnExit(*this);
  currentState = std::move(newState);
  if (currentState) currentState->OnEnter(*this);
}

void AIHunt::RandomMove() {
  if (auto p = NavWalk::RandomPoint(transform().Position(), moveRadius)) SetDestination(*p);
}

void AIHunt::SetDestination(const eng::Vec3& p) {
  // A refused walk keeps the old destination, so IsDestination goes on measuring against the last
  // accepted point.
  if (NavWalk::WalkTo(agent.Get(), transform(), p)) destination = p;
}

void AIHunt::StopMoving() { NavWalk::Stop(agent.Get()); }

void AIHunt::FindTarget() {
  if (AISensor* s = aiSensor.Get()) s->DetectTarget();
}

void AIHunt::RandomSpeed() {
  if (eng::NavMeshAgent* a = agent.Get()) a->SetSpeed(eng::Random::Range(3.f, 6.f));
}

void AIHunt::ChangeAnim(const std::string& name) {
  // States may ask for the same animation every frame; setting its trigger again would restart it.
  if (name == currentAnim) return;
  eng::Animator* anim = m_Animator.Get();
  if (!anim) return;
  // A trigger that was not yet consumed would otherwise stay set and could fire after the new one.
  if (!currentAnim.empty()) anim->ResetTrigger(currentAnim);
  if (anim->HasParameter(name)) {
    anim->SetTrigger(name);
    currentAnim = name;
  }
}

void AIHunt::Attack(eng::Transform* target) {
  if (!target || !canAttack) return;
  // Drops a sidestep still waiting from the previous shot, which matters once the cooldown is
  // shorter than its half second.
  if (miniMoveCor.IsValid()) StopCoroutine(miniMoveCor);
  if (eng::Animator* anim = m_Animator.Get(); anim && anim->LayerCount() > 1) anim->SetLayerWeight(1, 1);
  NavWalk::Face(transform(), target->Position());
  if (BaseAttackHandler* gun = attackHandler.Get()) gun->Attack(target);
  canAttack = false;
  miniMoveCor = StartCoroutine(IEMiniMove());
}

eng::Routine AIHunt::IEMiniMove() {
  co_await eng::WaitSeconds{0.5f};
  // The step adds 0 to 5 units on x and on z: from (10, 0, 10) it ends between there and (15, 0,
  // 15), about 7 units away at most.
  eng::Vec3 p = transform().Position() + eng::Vec3(eng::Random::Range(0.f, 5.f), 0, eng::Random::Range(0.f, 5.f));
  SetDestination(p);
  ChangeAnim("Run");
}
