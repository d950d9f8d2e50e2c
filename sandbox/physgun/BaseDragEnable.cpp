#include "sandbox/physgun/BaseDragEnable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {
constexpr float kGroundRay = 5.f;
constexpr float kNavReach = 5.f;
constexpr float kRayLift = 0.25f;
}  // namespace

bool BaseDragEnable::IsGrounded() const {
  eng::Scene* scene = GetScene();
  if (!scene) return false;
  eng::PhysicsWorld& world = scene->System<eng::PhysicsWorld>();
  // The object's own body is left out, so the ray does not stop inside it.
  const eng::Rigidbody* own = gameObject()->GetComponentInParent<eng::Rigidbody>();
  const eng::Vec3 at = transform().Position();
  for (const eng::Vec3& dir : {eng::Vec3(0, -1, 0), eng::Vec3(0, 1, 0)}) {
    // The downward ray starts a little above the origin: a body standing on its origin rests
    // exactly on the ground's surface, where a ray starting on it finds nothing.
    const float lift = dir.y < 0 ? kRayLift : 0.f;
    eng::RaycastHit hit;
    if (!world.RaycastExcluding(at - dir * lift, dir, kGroundRay + lift, eng::Layers::kAll, own, &hit)) continue;
    auto nav = eng::NavMesh::SamplePosition(hit.point, kNavReach);
    if (nav && glm::length(nav->position - hit.point) < kNavReach) return true;
  }
  return false;
}

void BaseDragEnable::Update() {
  if (isControlled || isWakeUp || !CanSettle() || !IsGrounded()) return;
  timer += eng::Time::DeltaTime();
  if (timer < wakeUpTimer) return;
  BackToRest();
  isWakeUp = true;
  timer = 0;
}
