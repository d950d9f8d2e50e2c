/*
 * Scans for targets in a coroutine and keeps the last result as a handle. DetectTarget starts the
 * loop, each turn calls FindVisibleTargets, and NearestTarget turns the handle back into a
 * transform, or nullptr when it is empty.
 */
#include "characters/AISensor.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

void AISensor::DetectTarget() {
  // Two loops at once would both write nearestTarget, so the old one ends first.
  StopDetect();
  findTargetCor = StartCoroutine(IEFindTargets());
}

void AISensor::StopDetect() {
  if (findTargetCor.IsValid()) StopCoroutine(findTargetCor);
  findTargetCor = {};
}

eng::Transform* AISensor::NearestTarget() const {
  eng::GameObject* go = nearestTarget.Get();
  return go ? &go->transform() : nullptr;
}

eng::Routine AISensor::IEFindTargets() {
  for (;;) {
    co_await eng::WaitSeconds{kScanPeriod};
    eng::Transform* t = FindVisibleTargets();
    nearestTarget = t ? t->gameObject() : nullptr;
  }
}

eng::Transform* AISensor::FindVisibleTargets() {
  Objects.clear();
  auto& world = GetScene()->System<eng::PhysicsWorld>();
  const eng::Vec3 origin = transform().Position();
  const eng::Vec3 forward = transform().Forward();
  const float halfAngle = viewAngle * 0.5f;
  eng::Transform* best = nullptr;
  float bestDist = 0;
  for (eng::Collider* c : world.OverlapSphere(origin, viewRadius, targetMask)) {
    const eng::Vec3 to = c->transform().Position() - origin;
    const float dist = glm::length(to);
    // A target at the sensor's own position has no direction. The zero vector keeps its angle at
    // 0, so it passes the cone test.
    const eng::Vec3 d = dist < 1e-5f ? eng::Vec3(0) : to / dist;
    float angle = 0;
    if (glm::length(d) > 0 && glm::length(forward) > 0)
      angle = glm::degrees(std::acos(glm::clamp(glm::dot(d, glm::normalize(forward)), -1.f, 1.f)));
    // The edge is outside: with viewAngle 90 a target at 44 degrees passes and one at 45 does not.
    if (!(angle < halfAngle)) continue;
    eng::Vec3 from = origin + (isHighRaycast ? eng::Vec3(0, 0.5f, 0) : eng::Vec3(0));
    if (dist > 0 && world.Raycast(from, d, nullptr, dist, obstacleMask, eng::QueryTriggerInteraction::Ignore)) continue;
    Objects.push_back(c->gameObject());
    if (!best || dist < bestDist) {
      best = &c->transform();
      bestDist = dist;
    }
  }
  return best;
}
