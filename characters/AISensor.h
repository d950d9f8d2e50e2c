#pragma once
// A vision sensor: every 0.2 s it finds the nearest target inside its view cone that no
// obstacle hides. Candidates come from a broadphase overlap query around the sensor, and sight
// lines are physics ray casts, so a scan never walks all objects of the scene.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

class AISensor : public eng::Component {
 public:
  /// Seconds between scans.
  static constexpr float kScanPeriod = 0.2f;

  /// How far it sees.
  float viewRadius = 10.f;
  /// Full width of the view cone, degrees.
  float viewAngle = 90.f;
  /// Layers of the things it looks for.
  uint32_t targetMask = 0;
  /// Layers that block sight.
  uint32_t obstacleMask = 0;
  /// Targets seen by the last scan (one entry per collider).
  std::vector<eng::Handle<eng::GameObject>> Objects;
  /// The sight line starts 0.5 units above the sensor.
  bool isHighRaycast = false;

  /// Starts (or restarts) the periodic scan; the first result is ready one period later.
  void DetectTarget();
  /// Stops scanning (the last result stays).
  void StopDetect();
  /// Drops the last result (the target moved away at once, e.g. a revived player put back at
  /// its spawn point); the next scan gives a fresh one.
  void ForgetTarget() { nearestTarget = {}; }
  /// The result of the last periodic scan; nullptr when none was seen.
  eng::Transform* NearestTarget() const;
  /// One scan now: fills Objects and returns the nearest visible target (first wins ties).
  eng::Transform* FindVisibleTargets();

  void OnDisable() override { StopDetect(); }

 private:
  eng::Routine IEFindTargets();
  eng::RoutineHandle findTargetCor;
  eng::Handle<eng::GameObject> nearestTarget;
};
