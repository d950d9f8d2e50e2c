/*
 * Steers the walking agents: RandomPoint picks a goal, WalkTo starts towards it, and Arrived
 * compares positions without height, so a goal on a slope or step still counts.
 */
#include "prophunt/NavWalk.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

namespace NavWalk {

std::optional<eng::Vec3> RandomPoint(const eng::Vec3& centre, float radius, int tries) {
  for (int i = 0; i < tries; ++i) {
    // Flattening a point of a ball draws more often near the centre than an even disc would.
    eng::Vec3 p = eng::Random::InsideUnitSphere() * radius;
    p.y = 0;
    if (auto hit = eng::NavMesh::SamplePosition(centre + p, radius)) return hit->position;
  }
  return std::nullopt;
}

bool WalkTo(eng::NavMeshAgent* agent, eng::Transform& body, const eng::Vec3& p) {
  if (!agent || !agent->IsActiveAndEnabled()) return false;
  // Undoes the stopped flag that Stop leaves on the agent.
  agent->SetStopped(false);
  agent->SetDestination(p);
  Face(body, p);
  return true;
}

void Stop(eng::NavMeshAgent* agent) {
  if (!agent || !agent->IsActiveAndEnabled()) return;
  agent->SetStopped(true);
  agent->ResetPath();
}

bool Arrived(const eng::NavMeshAgent* agent, const eng::Transform& body, const eng::Vec3& destination) {
  eng::Vec3 d = body.Position() - destination;
  d.y = 0;
  // A stopping distance of 0.5 accepts up to 0.501, which absorbs rounding.
  return glm::length(d) <= (agent ? agent->StoppingDistance() : 0.1f) + 1e-3f;
}

void Face(eng::Transform& body, const eng::Vec3& p) {
  eng::Vec3 to = p - body.Position();
  to.y = 0;
  if (glm::length(to) > 1e-4f) body.SetRotation(eng::LookRotation(glm::normalize(to)));
}

}  // namespace NavWalk
