/*
 * Wakes a prop for a grab and returns it to its placed state in two stages. StartControl makes the
 * collider convex and the body dynamic. EndControl restores mass and gravity at once, but leaves
 * convexity and the kinematic flag to BackToRest, so a released prop can still move. The restores
 * read the defaults that Capture took.
 */
#include "sandbox/physgun/ObjectDragEnable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void ObjectDragEnable::Awake() {
  if (!rb.Get()) rb = gameObject()->GetComponent<eng::Rigidbody>();
  if (!rb.Get()) eng::Log::Warning("not found component rigidbody");
  if (!meshCollider.Get()) meshCollider = gameObject()->GetComponent<eng::MeshCollider>();
}

void ObjectDragEnable::Start() { Capture(); }

void ObjectDragEnable::Capture() {
  // Captures once only, so a later grab cannot record the woken state as the default.
  if (captured_) return;
  captured_ = true;
  if (eng::Rigidbody* body = rb.Get()) {
    defaultMass = body->Mass();
    defaultKinematic = body->IsKinematic();
    defaultGravity = body->UseGravity();
  }
  if (eng::MeshCollider* mc = meshCollider.Get()) defaultConvex = mc->IsConvex();
}

void ObjectDragEnable::StartControl(bool isOverrideMass) {
  // A grab on the frame of placement comes before Start: keep the placed set-up, not the woken one.
  Capture();
  if (eng::MeshCollider* mc = meshCollider.Get()) mc->SetConvex(true);
  if (eng::Rigidbody* body = rb.Get()) {
    body->SetKinematic(false);
    if (isOverrideMass) body->SetMass(1);
  }
  isControlled = true;
  isWakeUp = false;
}

void ObjectDragEnable::EndControl() {
  if (eng::Rigidbody* body = rb.Get()) {
    body->SetMass(defaultMass);
    body->SetUseGravity(defaultGravity);
  }
  isControlled = false;
  timer = 0;
}

void ObjectDragEnable::BackToRest() {
  if (eng::MeshCollider* mc = meshCollider.Get()) mc->SetConvex(defaultConvex);
  if (eng::Rigidbody* body = rb.Get()) body->SetKinematic(defaultKinematic);
}
