/*
 * Waits out a short delay, then throws the rigid bodies around the effect, found with one sphere
 * search.
 */
#include "player/bombs/DetonatorPhysics.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

void DetonatorPhysics::Start() {
  // The handle answers null if the effect is destroyed before the delay is up.
  eng::Handle<DetonatorPhysics> self(this);
  Invoke([self] {
    if (DetonatorPhysics* d = self.Get()) d->Detonate();
  }, delay);
}

void DetonatorPhysics::Detonate() {
  const eng::Vec3 at = transform().Position();
  std::vector<eng::Rigidbody*> pushed;
  for (eng::Collider* c : GetScene()->System<eng::PhysicsWorld>().OverlapSphere(at, radius)) {
    eng::Rigidbody* rb = c->AttachedRigidbody();
    // A body with several colliders turns up once for each; only the first pushes it.
    if (!rb || std::find(pushed.begin(), pushed.end(), rb) != pushed.end()) continue;
    pushed.push_back(rb);
    rb->AddExplosionForce(size * power, at, size * radius, size * 4.f);
  }
}
