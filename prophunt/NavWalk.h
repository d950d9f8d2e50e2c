#pragma once
// Walking on the navigation mesh as the prop-hunt computer players do it: a random reachable
// point around them, a destination they turn to face at once, a stop.
#include <optional>

#include "engine/core/Math.h"

namespace eng {
class NavMeshAgent;
class Transform;
}  // namespace eng

namespace NavWalk {
/// A random point of the horizontal disc of `radius` around `centre`, moved to the nearest
/// walkable point within `radius`; up to `tries` draws, then nothing.
std::optional<eng::Vec3> RandomPoint(const eng::Vec3& centre, float radius, int tries = 10);
/// Sends an enabled, active agent to `p` and turns `body` to face it at its own height. False
/// (nothing done) without such an agent.
bool WalkTo(eng::NavMeshAgent* agent, eng::Transform& body, const eng::Vec3& p);
void Stop(eng::NavMeshAgent* agent);
/// Horizontally within the agent's stopping distance of `destination`.
bool Arrived(const eng::NavMeshAgent* agent, const eng::Transform& body, const eng::Vec3& destination);
/// Turns `body` about the vertical to face `p` (nothing when p is straight above or below).
void Face(eng::Transform& body, const eng::Vec3& p);
}  // namespace NavWalk
