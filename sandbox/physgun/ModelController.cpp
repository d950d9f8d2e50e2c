/*
 * Switches the limb bodies of a ragdoll between kinematic and dynamic in one pass over the
 * hierarchy.
 */
#include "sandbox/physgun/ModelController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

void ModelController::SetRigidbodiesKinematic(bool kinematic) {
  for (eng::Rigidbody* rb : gameObject()->GetComponentsInChildren<eng::Rigidbody>(true)) rb->SetKinematic(kinematic);
}
