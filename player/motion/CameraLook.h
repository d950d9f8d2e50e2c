#pragma once
// The first-person look: yaws the body and pitches the camera (clamped) from the look pad, the
// mouse or the right stick, at the player's sensitivity.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class LookPad;

class CameraLook : public eng::Component {
 public:
  eng::Vec2 sensitivity{1, 1};
  /// Pitch limits, degrees (negative looks up).
  eng::Vec2 yClamp{-60, 60};
  float minimumSensitivityNormalized = 0.1f;
  float sensitivityRange = 5;
  bool smooth = false;
  float interpolationSpeed = 25;
  /// Degrees per pixel of mouse motion (before sensitivity), while the pointer is captured.
  float mouseDegreesPerPixel = 0.1f;
  /// Degrees per second of a fully pushed right stick (before sensitivity).
  float stickDegreesPerSecond = 60;
  /// The body turned by yaw (this object's when empty) and the camera pitched.
  eng::Handle<eng::GameObject> body, cameraPivot;
  eng::Handle<LookPad> lookPad;

  void Awake() override;
  void OnDestroy() override;
  /// Reads the look inputs and turns body and camera after the frame's updates.
  void LateUpdate() override;
  /// The settings slider (0..1): sensitivity = (minimumSensitivityNormalized + v) × range.
  void OnChangeSensitivity(float valueNormalized);
  /// Turns the view by degrees at once (scripted runs), pitch clamped like any look.
  void Turn(float yawDegrees, float pitchDegrees);
  /// Takes the body's current yaw as the target and levels the camera (after a respawn).
  void ResetToBody();
  float Yaw() const { return yaw_; }
  float Pitch() const { return pitch_; }

 private:
  eng::Transform& BodyTf() const;
  void Apply(float dt);
  float yaw_ = 0, pitch_ = 0;          // targets
  float curYaw_ = 0, curPitch_ = 0;    // applied
};
