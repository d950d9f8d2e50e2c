#pragma once
// Wake and settle of characters and animals without a ragdoll: while controlled the body is
// dynamic and the agent, animator and behaviour are off; at rest the body is kinematic again
// and a living character or animal returns to its idle state.
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "sandbox/physgun/BaseDragEnable.h"

namespace eng {
class NavMeshAgent;
class Animator;
}  // namespace eng
class Animal;
class ShooterCharacter;

class DragEnable : public BaseDragEnable {
 public:
  eng::Handle<eng::Rigidbody> rb;
  eng::Handle<eng::NavMeshAgent> agent;
  eng::Handle<ShooterCharacter> character;
  eng::Handle<Animal> animal;
  /// Known only after GetComponentAnim looked it up among the children.
  eng::Handle<eng::Animator> animator;
  /// The body's mass on the first frame.
  float defaultMass = 1;

  /// Looks the animator up among the children.
  void GetComponentAnim();
  void StartControl(bool isOverrideMass) override;
  void EndControl() override;
  void Awake() override;
  void Start() override;

 protected:
  void BackToRest() override;

 private:
  void SetBehaviours(bool on);
};
