#pragma once
// The HUD's compass: every 0.2 s it asks for the key nearest to the backroom body; with one it
// shows its arrow and turns it, over 0.2 s, to where the key lies relative to the body's
// heading; with none it hides the arrow. The arrow is a pointer that travels round the
// compass ring (straight ahead is the top of the ring, a key to the right is on its right).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

class BackroomKeyIndicator : public eng::Component {
 public:
  static constexpr float kPeriod = 0.2f;
  /// Shown while a key exists (found by the name "arrow" below this object when unset).
  eng::Handle<eng::GameObject> arrow;
  /// Distance of the pointer from the ring's centre, canvas units.
  float radius = 52;
  /// The angle the compass turns to, degrees clockwise from straight ahead.
  float targetAngle = 0;
  /// The angle shown now (moves to targetAngle over kPeriod).
  float angle = 0;
  /// The key aimed at last (nullptr with none).
  eng::Handle<eng::GameObject> target;

  /// One look for the nearest key (run every kPeriod seconds).
  void Refresh();
  void Awake() override;
  void OnEnable() override;

 private:
  void Place(float degrees);
  eng::Tween turn_;
};
