/*
 * Switches a character between being driven by its agent, animator and behaviour and being a loose
 * ragdoll. StartControl turns the ragdoll on. EndControl leaves it on and only clears the control
 * flag and the timer; BackToRest turns it off and hands the character back.
 */
#include "sandbox/physgun/RagdollEnable.h"

#include <memory>

#include "characters/CharacterIdleState.h"
#include "characters/ShooterCharacter.h"
#include "core/game/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"

void RagdollEnable::Awake() {
  eng::GameObject& go = *gameObject();
  // The body, agent and character are searched for upwards, so this component may sit on a child
  // of the object that has them.
  if (!rb.Get()) rb = go.GetComponentInParent<eng::Rigidbody>();
  if (!rb.Get()) eng::Log::Warning(go.Name() + " rigidbody component not found!");
  if (!agent.Get()) agent = go.GetComponentInParent<eng::NavMeshAgent>();
  if (!agent.Get()) eng::Log::Warning(go.Name() + " agent component not found!");
  if (!character.Get()) character = go.GetComponentInParent<ShooterCharacter>();
  if (!character.Get()) eng::Log::Warning(go.Name() + " character component not found!");
}

void RagdollEnable::EnableRagdoll(bool on) {
  if (eng::Rigidbody* body = rb.Get()) body->SetKinematic(!on);
  if (ModelController* m = modelController.Get()) m->SetRigidbodiesKinematic(!on);
  if (auto* a = agent.Get()) a->SetEnabled(!on);
  if (auto* a = animator.Get()) a->SetEnabled(!on);
  if (auto* c = character.Get()) c->SetEnabled(!on);
  if (eng::CapsuleCollider* col = m_Collider.Get()) col->SetTrigger(on);
}

void RagdollEnable::StartControl(bool) {
  EnableRagdoll(true);
  isControlled = true;
  isWakeUp = false;
}

void RagdollEnable::EndControl() {
  isControlled = false;
  timer = 0;
}

bool RagdollEnable::CanSettle() const { return GameManager::IsState(GameState::Gameplay); }

void RagdollEnable::BackToRest() {
  EnableRagdoll(false);
  // Only a living character restarts in idle; a dead one keeps the state it is in.
  if (ShooterCharacter* c = character.Get(); c && !c->IsDead()) c->ChangeState(std::make_unique<CharacterIdleState>());
}
