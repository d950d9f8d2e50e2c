#pragma once
// A walker on the navigation mesh. Give it a destination and the scene's NavSystem steers it
// there each frame with the crowd (paths, corners, avoidance of other agents), writing the
// object's position (and, if asked, its heading) to the Transform. A kinematic body on the
// same object follows the transform. Settings apply while walking, by the next update at latest.
//
// Life cycle: enabling the agent (or its object) places it on the nearest mesh point within
// NavMesh::SnapDistance() and moves the transform there; disabling it takes it off the mesh and
// drops its path. Moving the transform from outside (a script, a parent) re-places the agent
// at the new position at the system's next update and keeps its destination. When the navigation data in use changes, the
// agent re-attaches to the new mesh where it stands, or reports being off the mesh.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"

namespace eng {

class NavSystem;

class NavMeshAgent : public Component {
 public:
  /// Asks for a path to target (snapped onto the mesh within NavMesh::SnapDistance()). The path
  /// is worked out by the crowd over the next frames (PathPending() until then). False, and
  /// nothing changes, when the agent is disabled, off the mesh, or target is nowhere near the mesh.
  bool SetDestination(const Vec3& target);
  /// The last destination accepted by SetDestination, as it was given.
  const Vec3& Destination() const { return destination_; }
  /// Drops the path; the agent slows down and stands.
  void ResetPath();

  /// Moves the agent to the mesh point nearest pos (within the snap distance) at once, with no
  /// velocity and no path. False, and nothing changes, when disabled or pos is off the mesh.
  bool Warp(const Vec3& pos);

  /// Stops (true) or resumes (false) walking along the current path; the path is kept.
  void SetStopped(bool stopped);
  bool IsStopped() const { return stopped_; }

  /// True while enabled and standing on the navigation data in use.
  bool IsOnNavMesh() const;
  /// True from SetDestination until the crowd has worked out the first path.
  bool PathPending() const { return state_ == State::Pending; }
  /// True while following a path, or standing at its end.
  bool HasPath() const { return state_ == State::Moving || state_ == State::Arrived; }
  /// Status of the current path (Invalid with none or after a failed search).
  NavPathStatus PathStatus() const { return pathStatus_; }
  /// Walking distance left to the end of the path: along the next corners, plus the straight
  /// line from the last known corner to the end. Infinity while the path is pending, 0 with no path.
  float RemainingDistance() const;
  /// The current velocity (world units per second); zero off the mesh.
  Vec3 Velocity() const;
  /// The velocity the agent steers for this frame (before acceleration limits).
  Vec3 DesiredVelocity() const;

  // --- settings ---
  /// Top speed along the path (default 3.5 units/s).
  float Speed() const { return speed_; }
  void SetSpeed(float v);
  /// Largest change of velocity per second (default 8).
  float Acceleration() const { return acceleration_; }
  void SetAcceleration(float v);
  /// Turning rate of the heading, degrees per second (default 120).
  float AngularSpeed() const { return angularSpeed_; }
  void SetAngularSpeed(float v) { angularSpeed_ = v < 0 ? 0 : v; }
  /// The agent stops once this close to the end of its path (default 0), braking before it.
  float StoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float v) { stoppingDistance_ = v < 0 ? 0 : v; }
  /// Whether the agent turns its transform to face where it walks, about the world Y axis
  /// (default true). Off, the game turns the object itself.
  bool UpdateRotation() const { return updateRotation_; }
  void SetUpdateRotation(bool on) { updateRotation_ = on; }
  /// Size used to keep agents apart and away from walls (defaults 0.5 and 2).
  float Radius() const { return radius_; }
  void SetRadius(float v);
  float Height() const { return height_; }
  void SetHeight(float v);
  /// Height of the transform's origin above the mesh point the agent stands on (default 0;
  /// 1 for a 2-unit body whose origin is at its middle).
  float BaseOffset() const { return baseOffset_; }
  void SetBaseOffset(float v);

  // --- callbacks ---
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavSystem;
  enum class State : uint8_t { Idle, Pending, Moving, Arrived };

  NavSystem* system_ = nullptr;  // set while registered (enabled and active)
  int crowdIndex_ = -1;          // slot in the crowd; -1 off the mesh
  int listIndex_ = -1;           // slot in the system's list of agents
  uint64_t stamp_ = 0;           // transform stamp after our last write
  State state_ = State::Idle;
  NavPathStatus pathStatus_ = NavPathStatus::Invalid;
  bool stopped_ = false;
  bool queued_ = false;  // a path request waits in the system's queue
  float remaining_ = 0;
  float speedCap_ = 0;  // the crowd's current top speed: speed, or less while braking or stopped
  Vec3 destination_{0};
  Vec3 written_{0};       // the position last written to the transform
  uint32_t goalRef_ = 0;  // mesh polygon and point the destination was snapped to
  Vec3 goalPoint_{0};

  float speed_ = 3.5f, acceleration_ = 8.0f, angularSpeed_ = 120.0f, stoppingDistance_ = 0.0f;
  float radius_ = 0.5f, height_ = 2.0f, baseOffset_ = 0.0f;
  bool updateRotation_ = true;
};

}  // namespace eng
