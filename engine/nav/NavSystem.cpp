/*
 * Steers the NavMeshAgents of a scene with one Detour crowd, built on the active navigation mesh
 * and rebuilt when that mesh changes or the crowd gets too small. Orders are snapped to the mesh
 * and wait in a queue; each update takes in transforms moved from outside, submits some of the
 * queue, steps the crowd and copies the results back to the agents. An agent's crowdIndex_ is its
 * slot in the crowd, or -1 while it is off the mesh. Its written_ and stamp_ record the system's
 * last write, which is how outside moves are told from its own.
 */
#include "engine/nav/NavSystem.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavDetail.h"
#include "engine/nav/NavMeshAgent.h"

namespace eng {

namespace {

// Within this distance of the end an agent with no stopping distance counts as arrived.
constexpr float kArriveDistance = 0.05f;
// New path requests handed to the crowd per update. The crowd runs a short search for each at
// once, then queues the long ones under its own iteration budget; holding the rest back here
// keeps a burst of orders (a battle starting) from landing on one frame.
constexpr int kRequestsPerUpdate = 20;
// Below this speed (units/s) the heading is left alone.
constexpr float kMinTurnSpeed = 0.1f;

// Callers test this before they build a message, so a silent channel costs no string work.
bool Tracing() { return Log::IsChannelEnabled("nav"); }

void Trace(const NavMeshAgent& a, const std::string& what) { Log::Debug("nav", a.Name() + ": " + what); }

// The ranges grow with the agent: a radius of 0.5 looks 6 units around for neighbours and 15 units
// ahead for path shortcuts. Avoidance type 0 and filter type 0 are the ones RebuildCrowd sets up.
// The speed comes in separately because a stopped or braking agent gets less than its own speed.
dtCrowdAgentParams MakeParams(const NavMeshAgent& a, float maxSpeed) {
  dtCrowdAgentParams p{};
  p.radius = a.Radius();
  p.height = a.Height();
  p.maxAcceleration = a.Acceleration();
  p.maxSpeed = maxSpeed;
  p.collisionQueryRange = a.Radius() * 12.0f;
  p.pathOptimizationRange = a.Radius() * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  p.userData = const_cast<NavMeshAgent*>(&a);
  return p;
}

Vec3 V(const float* p) { return Vec3(p[0], p[1], p[2]); }

}  // namespace

NavSystem::NavSystem(Scene& scene) : scene_(scene) {
  NavMesh::AddListener(this);
  RebuildCrowd();
}

// Agents may outlive the system, so their links are cut here and none keeps a pointer or an index
// into it.
NavSystem::~NavSystem() {
  NavMesh::RemoveListener(this);
  for (NavMeshAgent* a : agents_) {
    a->system_ = nullptr;
    a->crowdIndex_ = -1;
    a->listIndex_ = -1;
  }
  dtFreeCrowd(crowd_);
}

size_t NavSystem::AgentsOnMesh() const {
  return size_t(std::count_if(agents_.begin(), agents_.end(), [](const NavMeshAgent* a) { return a->crowdIndex_ >= 0; }));
}

size_t NavSystem::PendingPaths() const {
  return size_t(std::count_if(agents_.begin(), agents_.end(), [](const NavMeshAgent* a) { return a->PathPending(); }));
}

void NavSystem::OnActiveNavMeshChanged() {
  if (NavMesh::ActiveData() != data_) RebuildCrowd();
}

// Every agent uses filter 0, so refilling it reaches the whole crowd; no path is requested again
// here.
void NavSystem::OnAreaCostsChanged() {
  if (crowd_) navdetail::FillFilter(*crowd_->getEditableFilter(0), kNavAllAreas);
}

void NavSystem::RebuildCrowd() {
  // Keep each walker's motion so a rebuild for more room is not felt.
  std::vector<Vec3> velocity(agents_.size(), Vec3(0));
  // Has to run before the crowd is freed, and each velocity is read before its index is cleared,
  // since AgentOf needs both. Velocities match agents by position in agents_, which stays
  // unchanged until they are put back below.
  for (size_t i = 0; i < agents_.size(); ++i) {
    if (const dtCrowdAgent* ag = AgentOf(*agents_[i])) velocity[i] = V(ag->vel);
    agents_[i]->crowdIndex_ = -1;
  }
  // The flags are cleared along with the list: an agent still marked as queued would never be
  // pushed again by RequestDestination.
  for (NavMeshAgent* a : agents_) a->queued_ = false;
  requests_.clear();
  requestHead_ = 0;
  // Freed before data_ is replaced, because the old crowd was set up on the old data's mesh.
  dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  bySlot_.clear();
  data_ = NavMesh::ActiveData();
  if (data_) {
    while (capacity_ < int(agents_.size())) capacity_ *= 2;
    // The radius only grows, as capacity does by doubling: from 100 slots, 250 agents lead to 200
    // and then 400. Later registrations then seldom force another rebuild.
    for (const NavMeshAgent* a : agents_) crowdRadius_ = std::max(crowdRadius_, a->Radius());
    crowd_ = dtAllocCrowd();
    if (!crowd_ || !crowd_->init(capacity_, crowdRadius_, data_->DetourMesh())) {
      Log::Error("Navigation crowd could not be set up");
      dtFreeCrowd(crowd_);
      crowd_ = nullptr;
    } else {
      dtObstacleAvoidanceParams oa = *crowd_->getObstacleAvoidanceParams(0);
      oa.velBias = 0.5f;
      oa.adaptiveDivs = 7;
      oa.adaptiveRings = 2;
      oa.adaptiveDepth = 3;
      crowd_->setObstacleAvoidanceParams(0, &oa);
      // Must be ready before any agent is placed, as Place searches the mesh with this filter.
      navdetail::FillFilter(*crowd_->getEditableFilter(0), kNavAllAreas);
      bySlot_.assign(size_t(capacity_), nullptr);
    }
  }
  size_t onMesh = 0;
  for (size_t i = 0; i < agents_.size(); ++i) {
    NavMeshAgent& a = *agents_[i];
    // Read before the state is reset. Only agents still under way get their order again; an
    // arrived one becomes idle, and one that cannot be placed loses its order.
    const bool hadGoal = a.state_ == NavMeshAgent::State::Pending || a.state_ == NavMeshAgent::State::Moving;
    a.state_ = NavMeshAgent::State::Idle;
    a.pathStatus_ = NavPathStatus::Invalid;
    a.remaining_ = 0;
    const Vec3 pos = a.transform().Position() - Vec3(0, a.baseOffset_, 0);
    if (Place(a, pos)) {
      ++onMesh;
      // addAgent starts an agent at rest, so the saved velocity is put back after placing.
      if (dtCrowdAgent* ag = crowd_->getEditableAgent(a.crowdIndex_)) dtVcopy(ag->vel, &velocity[i].x);
      if (hadGoal) RequestDestination(a, a.destination_);
    } else if (Tracing()) {
      Trace(a, "off the navigation mesh");
    }
    a.stamp_ = a.transform().ChangeStamp();
  }
  if (Tracing())
    Log::Debug("nav", "crowd of " + scene_.Name() + (crowd_ ? " set up for " + std::to_string(capacity_) : std::string(" removed")) +
                          ": " + std::to_string(onMesh) + " of " + std::to_string(agents_.size()) + " agents on the mesh");
}

const dtCrowdAgent* NavSystem::AgentOf(const NavMeshAgent& a) const {
  if (!crowd_ || a.crowdIndex_ < 0) return nullptr;
  return crowd_->getAgent(a.crowdIndex_);
}

void NavSystem::Register(NavMeshAgent& a) {
  a.system_ = this;
  a.listIndex_ = int(agents_.size());
  agents_.push_back(&a);
  a.state_ = NavMeshAgent::State::Idle;
  a.pathStatus_ = NavPathStatus::Invalid;
  a.remaining_ = 0;
  a.crowdIndex_ = -1;
  // The agent is already in the list, so the count includes it: with room for 4, the fifth
  // triggers the rebuild. Without a crowd it is only listed, and the next RebuildCrowd tries to
  // place it.
  if (crowd_ && (int(agents_.size()) > capacity_ || a.radius_ > crowdRadius_)) {
    RebuildCrowd();  // places every agent, this one included
  } else {
    bool placed = Place(a, a.transform().Position() - Vec3(0, a.baseOffset_, 0));
    if (!placed && Tracing()) Trace(a, "not close enough to the navigation mesh to be placed");
  }
  if (a.crowdIndex_ >= 0 && Tracing()) Trace(a, "placed on the navigation mesh at " + ToString(a.transform().Position()));
  a.stamp_ = a.transform().ChangeStamp();
}

void NavSystem::Unregister(NavMeshAgent& a) {
  TakeOff(a);
  if (a.listIndex_ >= 0 && size_t(a.listIndex_) < agents_.size() && agents_[size_t(a.listIndex_)] == &a) {
    // The last agent fills the gap, so removal is quick but the order of agents_ changes. Of four
    // agents, removing index 1 moves the one at index 3 there and sets its listIndex_ to 1. When
    // `a` is itself the last, this is a self-assignment, and its index is cleared only afterwards.
    agents_[size_t(a.listIndex_)] = agents_.back();
    agents_[size_t(a.listIndex_)]->listIndex_ = a.listIndex_;
    agents_.pop_back();
  }
  a.listIndex_ = -1;
  a.system_ = nullptr;
  a.state_ = NavMeshAgent::State::Idle;
  a.pathStatus_ = NavPathStatus::Invalid;
  a.remaining_ = 0;
  if (Tracing()) Trace(a, "left the navigation mesh (disabled)");
}

// Leaves state_ and destination_ alone, so callers decide whether the order survives. Dequeuing
// matters because requests_ holds plain pointers that must not outlast the agent's registration.
void NavSystem::TakeOff(NavMeshAgent& a) {
  Dequeue(a);
  if (crowd_ && a.crowdIndex_ >= 0) {
    crowd_->removeAgent(a.crowdIndex_);
    bySlot_[size_t(a.crowdIndex_)] = nullptr;
  }
  a.crowdIndex_ = -1;
}

// Puts an agent that is not in the crowd onto the mesh near `pos`, a ground point with the base
// offset already taken off. On success the transform is moved to the snapped place; on failure the
// agent stays off the mesh, its transform untouched.
bool NavSystem::Place(NavMeshAgent& a, const Vec3& pos) {
  if (!crowd_) return false;
  dtPolyRef ref = 0;
  Vec3 p;
  if (!navdetail::FindNearest(*data_, pos, NavMesh::SnapDistance(), *crowd_->getFilter(0), &ref, &p)) return false;
  a.speedCap_ = a.stopped_ ? 0.f : a.speed_;
  const dtCrowdAgentParams params = MakeParams(a, a.speedCap_);
  const int idx = crowd_->addAgent(&p.x, &params);
  if (idx < 0) return false;
  const dtCrowdAgent* ag = crowd_->getAgent(idx);
  if (!ag || ag->state == DT_CROWDAGENT_STATE_INVALID) {
    // The slot was already taken by addAgent, so it is given back before reporting failure.
    crowd_->removeAgent(idx);
    return false;
  }
  bySlot_[size_t(idx)] = &a;
  a.crowdIndex_ = idx;
  WriteTransform(a, ag->npos);
  return true;
}

void NavSystem::Replace(NavMeshAgent& a) {
  // Both are read before TakeOff and the resets wipe them. An unfinished order is requested again
  // from the new place, while an agent that had arrived is not sent back.
  const bool hadGoal = a.state_ == NavMeshAgent::State::Pending || a.state_ == NavMeshAgent::State::Moving;
  const bool wasOn = a.crowdIndex_ >= 0;
  TakeOff(a);
  a.state_ = NavMeshAgent::State::Idle;
  a.pathStatus_ = NavPathStatus::Invalid;
  a.remaining_ = 0;
  if (Place(a, a.transform().Position() - Vec3(0, a.baseOffset_, 0))) {
    if (hadGoal) RequestDestination(a, a.destination_);
    if (!wasOn && Tracing()) Trace(a, "placed on the navigation mesh at " + ToString(a.transform().Position()));
  } else if (wasOn && Tracing()) {
    Trace(a, "moved off the navigation mesh");
  }
  a.stamp_ = a.transform().ChangeStamp();
}

// True means the order was accepted, not that a path exists; Sync finds that out later. A refused
// target leaves the previous order running.
bool NavSystem::RequestDestination(NavMeshAgent& a, const Vec3& target) {
  dtCrowdAgent* ag = crowd_ && a.crowdIndex_ >= 0 ? crowd_->getEditableAgent(a.crowdIndex_) : nullptr;
  if (!ag) {
    if (Tracing()) Trace(a, "destination refused: not on the navigation mesh");
    return false;
  }
  dtPolyRef ref = 0;
  Vec3 p;
  if (!navdetail::FindNearest(*data_, target, NavMesh::SnapDistance(), *crowd_->getFilter(0), &ref, &p)) {
    if (Tracing()) Trace(a, "destination refused: " + ToString(target) + " is not near the navigation mesh");
    return false;
  }
  // The same goal again (a script repeating its order each frame) keeps the path it has.
  const bool sameGoal = a.state_ != NavMeshAgent::State::Idle && a.goalRef_ == ref && glm::distance(a.goalPoint_, p) < 1e-3f;
  // A failed path is the exception: repeating that order searches again. The raw target is still
  // stored, as two different targets can snap to the same point.
  if (sameGoal && (a.state_ == NavMeshAgent::State::Arrived || ag->targetState != DT_CROWDAGENT_TARGET_FAILED)) {
    a.destination_ = target;
    return true;
  }
  a.destination_ = target;
  a.goalRef_ = ref;
  a.goalPoint_ = p;
  a.state_ = NavMeshAgent::State::Pending;
  a.pathStatus_ = NavPathStatus::Invalid;
  // An agent is queued once at most. A newer order replaces the goal in place and keeps the
  // agent's turn, since SubmitRequests reads the goal only when it sends it.
  if (!a.queued_) {
    a.queued_ = true;
    requests_.push_back(&a);
  }
  if (Tracing()) Trace(a, "destination " + ToString(target));
  return true;
}

void NavSystem::Dequeue(NavMeshAgent& a) {
  if (!a.queued_) return;
  a.queued_ = false;
  // Entries before requestHead_ have already been handled, so the search starts there. Erasing
  // keeps the others in order.
  auto it = std::find(requests_.begin() + long(requestHead_), requests_.end(), &a);
  if (it != requests_.end()) requests_.erase(it);
}

// Works through the queue from the front, oldest order first. With 50 orders in one frame, three
// updates send 20, 20 and 10; requestHead_ goes to 20, 40 and 50, and then the list is emptied.
// Skipped and refused entries do not use up the allowance.
void NavSystem::SubmitRequests() {
  int sent = 0;
  while (requestHead_ < requests_.size() && sent < kRequestsPerUpdate) {
    NavMeshAgent& a = *requests_[requestHead_++];
    a.queued_ = false;
    if (a.crowdIndex_ < 0 || a.state_ != NavMeshAgent::State::Pending) continue;
    if (crowd_->requestMoveTarget(a.crowdIndex_, a.goalRef_, &a.goalPoint_.x)) {
      ++sent;
    } else {
      a.state_ = NavMeshAgent::State::Idle;
      if (Tracing()) Trace(a, "path request refused by the crowd");
    }
  }
  if (requestHead_ == requests_.size()) {
    requests_.clear();
    requestHead_ = 0;
  }
}

// Drops the order but keeps the agent in the crowd, so it still avoids others and can take a new
// order at once.
void NavSystem::ResetPath(NavMeshAgent& a) {
  Dequeue(a);
  if (crowd_ && a.crowdIndex_ >= 0) crowd_->resetMoveTarget(a.crowdIndex_);
  a.state_ = NavMeshAgent::State::Idle;
  a.pathStatus_ = NavPathStatus::Invalid;
  a.remaining_ = 0;
}

bool NavSystem::Warp(NavMeshAgent& a, const Vec3& pos) {
  if (!crowd_) return false;
  dtPolyRef ref = 0;
  Vec3 p;
  // Checked before the agent is taken off, so a target far from the mesh leaves it where it is
  // with its path intact. Once past this point the old order is dropped, unlike in Replace.
  if (!navdetail::FindNearest(*data_, pos, NavMesh::SnapDistance(), *crowd_->getFilter(0), &ref, &p)) return false;
  TakeOff(a);
  a.state_ = NavMeshAgent::State::Idle;
  a.pathStatus_ = NavPathStatus::Invalid;
  a.remaining_ = 0;
  const bool ok = Place(a, p);
  a.stamp_ = a.transform().ChangeStamp();
  if (Tracing()) Trace(a, ok ? "warped to " + ToString(a.transform().Position()) : std::string("warp failed"));
  return ok;
}

void NavSystem::ApplyParams(NavMeshAgent& a) {
  if (!crowd_ || a.crowdIndex_ < 0) return;
  // The crowd was set up for agents up to crowdRadius_, so a larger one needs a new crowd. The
  // rebuild places every agent with its current parameters, which makes the update below
  // unnecessary.
  if (a.radius_ > crowdRadius_) {
    RebuildCrowd();
    return;
  }
  a.speedCap_ = a.stopped_ ? 0.f : a.speed_;
  const dtCrowdAgentParams params = MakeParams(a, a.speedCap_);
  crowd_->updateAgentParameters(a.crowdIndex_, &params);
}

void NavSystem::WriteTransform(NavMeshAgent& a, const float* pos) {
  Transform& t = a.transform();
  a.written_ = Vec3(pos[0], pos[1] + a.baseOffset_, pos[2]);
  t.SetPosition(a.written_);
  a.stamp_ = t.ChangeStamp();
}

void NavSystem::OnUpdate() {
  const float dt = Time::DeltaTime();
  // With time standing still nothing is read or written; outside moves are noticed on the next
  // running update, because the stamps still differ then.
  if (dt <= 0 || !crowd_) return;
  // Someone else moved an agent's transform since we wrote it: take that as a teleport. A turn
  // alone (characters aim by rotating) changes the stamp but not the place, and keeps the path.
  for (size_t i = 0; i < agents_.size(); ++i) {
    NavMeshAgent& a = *agents_[i];
    if (a.transform().ChangeStamp() == a.stamp_) continue;
    // Agents off the mesh go to Replace after any transform change, which gives them another try
    // at being placed.
    if (a.crowdIndex_ >= 0 && glm::distance(a.transform().Position(), a.written_) < 1e-4f)
      a.stamp_ = a.transform().ChangeStamp();
    else
      Replace(a);
  }
  // Sent before the step, so the crowd can start on the new requests within this same update.
  SubmitRequests();
  crowd_->update(dt, nullptr);
  for (NavMeshAgent* a : agents_)
    if (a->crowdIndex_ >= 0) Sync(*a, dt);
}

void NavSystem::Sync(NavMeshAgent& a, float dt) {
  dtCrowdAgent* ag = crowd_->getEditableAgent(a.crowdIndex_);
  using State = NavMeshAgent::State;
  // While its request waits its turn, the crowd still holds the previous order: ignore it.
  if (!a.queued_ && (a.state_ == State::Pending || a.state_ == State::Moving)) {
    if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
      a.state_ = State::Idle;
      a.pathStatus_ = NavPathStatus::Invalid;
      a.remaining_ = 0;
      if (Tracing()) Trace(a, "no path to " + ToString(a.destination_));
    } else if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
      // The corridor ends on the goal's polygon only if the goal can be reached; otherwise it
      // leads to the nearest place the search found, and the path is partial.
      const NavPathStatus st =
          ag->corridor.getLastPoly() == ag->targetRef ? NavPathStatus::Complete : NavPathStatus::Partial;
      if (a.state_ == State::Pending && Tracing()) Trace(a, std::string("path found: ") + ToString(st));
      a.state_ = State::Moving;
      a.pathStatus_ = st;
    }
  }
  // The upper limit for this frame, which braking below can only lower. With acceleration 8, no
  // stopping distance and 1 unit to go, d - arriveAt + kArriveDistance is 1 and the cap becomes
  // sqrt(2 * 8 * 1) = 4.
  float cap = a.stopped_ ? 0.f : a.speed_;
  if (a.state_ == State::Moving) {
    // Walking distance along the known corners, then straight on to the end if it lies beyond.
    float d = 0;
    const float* prev = ag->npos;
    for (int i = 0; i < ag->ncorners; ++i) {
      d += dtVdist(prev, &ag->cornerVerts[i * 3]);
      prev = &ag->cornerVerts[i * 3];
    }
    // The crowd keeps just the next few corners, so the end may lie beyond them. The straight
    // piece added then can cut across bends, which makes remaining_ an underestimate; arrival and
    // braking therefore wait until the end is known.
    const bool endKnown = ag->ncorners == 0 || (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
    if (ag->ncorners == 0 || !endKnown) d += dtVdist(prev, ag->corridor.getTarget());
    a.remaining_ = d;
    const float arriveAt = std::max(a.stoppingDistance_, kArriveDistance);
    if (endKnown && d <= arriveAt) {
      crowd_->resetMoveTarget(a.crowdIndex_);
      a.state_ = State::Arrived;
      if (Tracing()) Trace(a, "arrived, " + std::to_string(d) + " from the end");
    } else if (endKnown) {
      // Brake so as to stand still just inside the stopping distance.
      cap = std::min(cap, std::sqrt(2.0f * a.acceleration_ * std::max(0.f, d - arriveAt + kArriveDistance)));
    }
  }
  // speedCap_ mirrors the maxSpeed the crowd holds, also set by Place and ApplyParams, so the
  // parameter is touched only on a change.
  if (cap != a.speedCap_) {
    a.speedCap_ = cap;
    ag->params.maxSpeed = cap;
  }
  Transform& t = a.transform();
  // An agent standing still leaves its transform untouched (no change stamp for followers).
  const Vec3 pos(ag->npos[0], ag->npos[1] + a.baseOffset_, ag->npos[2]);
  if (pos != a.written_) {
    t.SetPosition(pos);
    a.written_ = pos;
  }
  if (a.updateRotation_) {
    const float vx = ag->vel[0], vz = ag->vel[2];
    // Compares squares to avoid a root. Near standstill the direction of the velocity means little
    // and would make the agent twitch.
    if (vx * vx + vz * vz > kMinTurnSpeed * kMinTurnSpeed) {
      const Quat rot = t.Rotation();
      const Vec3 f = rot * kForward;
      const float want = glm::degrees(std::atan2(vx, vz)), have = glm::degrees(std::atan2(f.x, f.z));
      // Limits the turn per update: an angular speed of 120 degrees per second and a dt of 0.05
      // allow 6 degrees either way.
      const float maxTurn = a.angularSpeed_ * dt;
      const float turn = std::clamp(WrapAngle(want - have), -maxTurn, maxTurn);
      // Multiplying from the left turns about kUp in world space, so a tilt the agent already has
      // is kept. A zero turn is skipped to leave the change stamp alone.
      if (turn != 0) t.SetRotation(glm::angleAxis(glm::radians(turn), kUp) * rot);
    }
  }
  // Taken after both writes; otherwise the next OnUpdate would see the system's own changes as
  // someone else's.
  a.stamp_ = t.ChangeStamp();
}

}  // namespace eng
