/*
 * Switches a character or animal between its own behaviour and free physics. StartControl hands
 * the body to physics, EndControl only restores the mass and restarts the timer, and the base
 * class's Update calls BackToRest once the body has been grounded long enough. Handles that found
 * nothing are skipped throughout.
 */
#include "sandbox/physgun/DragEnable.h"

#include <memory>

#include "characters/CharacterIdleState.h"
#include "characters/ShooterCharacter.h"
#include "characters/animals/Animal.h"
#include "characters/animals/AnimalStates.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"

void DragEnable::Awake() {
  eng::GameObject& go = *gameObject();
  // Fills only empty handles, so references set beforehand are kept.
  if (!rb.Get()) rb = go.GetComponentInParent<eng::Rigidbody>();
  if (!agent.Get()) agent = go.GetComponentInParent<eng::NavMeshAgent>();
  if (!character.Get()) character = go.GetComponentInParent<ShooterCharacter>();
  if (!animal.Get()) animal = go.GetComponentInParent<Animal>();
}

void DragEnable::Start() {
  // Must be read before control overrides the mass, since EndControl writes this value back.
  if (eng::Rigidbody* body = rb.Get()) defaultMass = body->Mass();
}

void DragEnable::GetComponentAnim() {
  if (!animator.Get()) animator = gameObject()->GetComponentInChildren<eng::Animator>(true);
}

void DragEnable::SetBehaviours(bool on) {
  if (auto* a = agent.Get()) a->SetEnabled(on);
  if (auto* a = animator.Get()) a->SetEnabled(on);
  if (auto* c = character.Get()) c->SetEnabled(on);
  if (auto* a = animal.Get()) a->SetEnabled(on);
}

void DragEnable::StartControl(bool isOverrideMass) {
  if (eng::Rigidbody* body = rb.Get()) {
    body->SetKinematic(false);
    if (isOverrideMass) body->SetMass(1);
  }
  SetBehaviours(false);
  isControlled = true;
  isWakeUp = false;
}

void DragEnable::EndControl() {
  // The body stays dynamic and the behaviours stay off, so a released creature can fall and come
  // to a stop first.
  if (eng::Rigidbody* body = rb.Get()) body->SetMass(defaultMass);
  isControlled = false;
  timer = 0;
}

void DragEnable::BackToRest() {
  if (eng::Rigidbody* body = rb.Get()) body->SetKinematic(true);
  SetBehaviours(true);
  // The dead are left in their current state; idling would bring them back to life.
  if (ShooterCharacter* c = character.Get(); c && !c->IsDead()) c->ChangeState(std::make_unique<CharacterIdleState>());
  if (Animal* a = animal.Get(); a && !a->IsDead()) a->ChangeState(std::make_unique<AnimalIdleState>());
}
