/*
 * Holds a walker's settings and state and hands the real work to the scene's NavSystem. Enabling
 * registers the agent, and system_ is non-null only while it is registered, so the calls here test
 * it first. Setters store their value before passing it on, so a change made while disabled is not
 * lost.
 */
#include "engine/nav/NavMeshAgent.h"

#include <DetourCrowd.h>

#include <limits>

#include "engine/core/Scene.h"
#include "engine/nav/NavSystem.h"

namespace eng {

void NavMeshAgent::OnEnable() {
  if (Scene* scene = GetScene()) scene->System<NavSystem>().Register(*this);
}

void NavMeshAgent::OnDisable() {
  // Goes through system_ rather than the scene, so an agent that never registered does nothing.
  if (system_) system_->Unregister(*this);
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
  return system_ && system_->RequestDestination(*this, target);
}

void NavMeshAgent::ResetPath() {
  if (system_) system_->ResetPath(*this);
}

bool NavMeshAgent::Warp(const Vec3& pos) { return system_ && system_->Warp(*this, pos); }

void NavMeshAgent::SetStopped(bool stopped) {
  stopped_ = stopped;
  if (system_) system_->ApplyParams(*this);
}

bool NavMeshAgent::IsOnNavMesh() const { return system_ && crowdIndex_ >= 0; }

float NavMeshAgent::RemainingDistance() const {
  switch (state_) {
    // Infinity keeps a test such as "remaining < 1" from reporting arrival before the path is
    // known.
    case State::Pending: return std::numeric_limits<float>::infinity();
    case State::Moving:
    case State::Arrived: return remaining_;
    case State::Idle: break;
  }
  return 0;
}

Vec3 NavMeshAgent::Velocity() const {
  const dtCrowdAgent* ag = system_ ? system_->AgentOf(*this) : nullptr;
  return ag ? Vec3(ag->vel[0], ag->vel[1], ag->vel[2]) : Vec3(0);
}

Vec3 NavMeshAgent::DesiredVelocity() const {
  const dtCrowdAgent* ag = system_ ? system_->AgentOf(*this) : nullptr;
  return ag ? Vec3(ag->dvel[0], ag->dvel[1], ag->dvel[2]) : Vec3(0);
}

void NavMeshAgent::SetSpeed(float v) {
  speed_ = v < 0 ? 0 : v;
  if (system_) system_->ApplyParams(*this);
}

void NavMeshAgent::SetAcceleration(float v) {
  acceleration_ = v < 0 ? 0 : v;
  if (system_) system_->ApplyParams(*this);
}

void NavMeshAgent::SetRadius(float v) {
  // The floor keeps the agent from having no size: 0 or -2 becomes 0.01.
  radius_ = v < 0.01f ? 0.01f : v;
  if (system_) system_->ApplyParams(*this);
}

void NavMeshAgent::SetHeight(float v) {
  height_ = v < 0.01f ? 0.01f : v;
  if (system_) system_->ApplyParams(*this);
}

// Nothing is passed on here, because Detour's crowd has no such parameter.
void NavMeshAgent::SetBaseOffset(float v) { baseOffset_ = v; }

}  // namespace eng
