#pragma once
// The scene's navigation crowd: every enabled NavMeshAgent of the scene walks in one
// DetourCrowd on the navigation data in use. Updated once per frame in OnUpdate, after the
// behaviours' Update (so destinations set there are taken the same frame) and before their
// LateUpdate (so cameras and followers see this frame's positions). Path searches are
// time-sliced: a fixed number of new requests go to the crowd per update (the rest wait their
// turn, oldest first) and the crowd keeps its own search budget per update for long paths, so a
// burst of requests is spread over frames instead of stalling one. Nothing moves while game time is
// paused.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"

class dtCrowd;
struct dtCrowdAgent;

namespace eng {

class NavMeshAgent;

class NavSystem : public SceneSystem, public NavMeshListener {
 public:
  explicit NavSystem(Scene& scene);
  ~NavSystem() override;
  NavSystem(const NavSystem&) = delete;
  NavSystem& operator=(const NavSystem&) = delete;

  /// Steps the crowd by the frame's game time and writes the agents' transforms.
  void OnUpdate() override;

  /// Enabled agents of the scene, and how many of them stand on the mesh.
  size_t AgentCount() const { return agents_.size(); }
  size_t AgentsOnMesh() const;
  /// Agents whose first path is still being worked out.
  size_t PendingPaths() const;
  /// The crowd (null with no data in use), for inspection and debug drawing.
  const dtCrowd* Crowd() const { return crowd_; }

  // --- NavMeshListener ---
  void OnActiveNavMeshChanged() override;
  void OnAreaCostsChanged() override;

 private:
  friend class NavMeshAgent;
  void Register(NavMeshAgent& a);
  void Unregister(NavMeshAgent& a);
  bool RequestDestination(NavMeshAgent& a, const Vec3& target);
  void ResetPath(NavMeshAgent& a);
  bool Warp(NavMeshAgent& a, const Vec3& pos);
  void ApplyParams(NavMeshAgent& a);
  const dtCrowdAgent* AgentOf(const NavMeshAgent& a) const;

  /// Re-creates the crowd on the data in use and places every agent where it stands.
  void RebuildCrowd();
  /// Places an off-mesh agent at the mesh point nearest pos; writes its transform there.
  bool Place(NavMeshAgent& a, const Vec3& pos);
  void TakeOff(NavMeshAgent& a);
  /// Withdraws a request not yet handed to the crowd.
  void Dequeue(NavMeshAgent& a);
  /// Hands the oldest waiting requests to the crowd, a few per update.
  void SubmitRequests();
  /// Called when the transform was moved by someone else: re-place, keep the destination.
  void Replace(NavMeshAgent& a);
  void Sync(NavMeshAgent& a, float dt);
  void WriteTransform(NavMeshAgent& a, const float* pos);

  Scene& scene_;
  std::shared_ptr<NavMeshData> data_;  // what the crowd walks on; kept alive while used
  dtCrowd* crowd_ = nullptr;
  int capacity_ = 64;
  float crowdRadius_ = 0.5f;  // largest agent radius the crowd was set up for
  std::vector<NavMeshAgent*> agents_;     // registered (enabled, active) agents
  std::vector<NavMeshAgent*> bySlot_;     // crowd slot -> agent
  std::vector<NavMeshAgent*> requests_;   // path requests waiting for the crowd, oldest first
  size_t requestHead_ = 0;                // next request to hand over
};

}  // namespace eng
