#pragma once
// Wake and settle of characters with a ragdoll: controlled, the ragdoll is on (bodies dynamic,
// agent, animator and behaviour off, main capsule a trigger); it settles only during Gameplay.
#include "engine/core/Object.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "sandbox/physgun/BaseDragEnable.h"
#include "sandbox/physgun/ModelController.h"

namespace eng {
class NavMeshAgent;
class Animator;
}  // namespace eng
class ShooterCharacter;

class RagdollEnable : public BaseDragEnable {
 public:
  eng::Handle<eng::Rigidbody> rb;
  eng::Handle<eng::NavMeshAgent> agent;
  eng::Handle<ShooterCharacter> character;
  /// Set on the template.
  eng::Handle<ModelController> modelController;
  eng::Handle<eng::Animator> animator;
  eng::Handle<eng::CapsuleCollider> m_Collider;

  /// Ragdoll on: every body dynamic, agent, animator and behaviour off, capsule a trigger; off
  /// is the reverse.
  void EnableRagdoll(bool on);
  /// isOverrideMass is ignored: a ragdoll keeps its limbs' masses.
  void StartControl(bool isOverrideMass) override;
  void EndControl() override;
  void Awake() override;

 protected:
  bool CanSettle() const override;
  void BackToRest() override;
};
