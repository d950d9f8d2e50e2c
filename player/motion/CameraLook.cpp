/*
 * Collects look input into a target yaw and pitch, and turns the body and the camera pivot towards
 * them. LateUpdate does this each frame, with optional smoothing between the target angles and the
 * applied ones; Turn and ResetToBody set both pairs together, so they take effect without a glide.
 */
#include "player/motion/CameraLook.h"

#include <algorithm>

#include "core/events/EventDispatcher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "player/character/Character.h"
#include "player/controls/LookPad.h"

void CameraLook::Awake() {
  if (auto* hub = EventDispatcher::Ins())
    hub->Listen<EventID::OnChangeSensitivity>(this, &CameraLook::OnChangeSensitivity);
  ResetToBody();
}

void CameraLook::OnDestroy() {
  // Asked before Ins so that teardown does not reach for a hub that is already gone.
  if (!EventDispatcher::Exists()) return;
  if (auto* hub = EventDispatcher::Ins())
    hub->Unlisten<EventID::OnChangeSensitivity>(this, &CameraLook::OnChangeSensitivity);
}

eng::Transform& CameraLook::BodyTf() const { return body ? body->transform() : transform(); }

void CameraLook::OnChangeSensitivity(float v) {
  // The minimum keeps the look usable at the slider's low end: with the defaults, 0 gives 0.5, 0.5
  // gives 3 and 1 gives 5.5.
  float s = (minimumSensitivityNormalized + v) * sensitivityRange;
  sensitivity = {s, s};
}

void CameraLook::ResetToBody() {
  yaw_ = curYaw_ = eng::WrapAngle(BodyTf().EulerAngles().y);
  pitch_ = curPitch_ = 0;
  if (cameraPivot) cameraPivot->transform().SetLocalRotation(eng::Quat(1, 0, 0, 0));
}

void CameraLook::Turn(float yawDegrees, float pitchDegrees) {
  yaw_ += yawDegrees;
  pitch_ = std::clamp(pitch_ + pitchDegrees, yClamp.x, yClamp.y);
  curYaw_ = yaw_;
  curPitch_ = pitch_;
  Apply(0);
}

void CameraLook::LateUpdate() {
  const float dt = eng::Time::DeltaTime();
  eng::Vec2 input(0);
  if (LookPad* pad = lookPad.Get()) input += pad->TouchInput();
  // Comparing roots limits mouse and stick to the player's own character; the look pad above is
  // read regardless.
  if (Character* ch = Character::GetPlayerCharacter(); ch && ch->gameObject()->transform().Root() == BodyTf().Root()) {
    // Mouse motion counts only while the pointer is captured; the stick always.
    if (ch->IsCursorLocked()) {
      eng::Vec2 m = eng::Input::MouseDelta();
      // Mouse motion is already a distance per frame, so it is not multiplied by dt as the stick's
      // rate is. The y sign flips here and again at the pitch: -10 pixels becomes +1, then a pitch
      // of -1, which looks up.
      input += eng::Vec2(m.x, -m.y) * mouseDegreesPerPixel;
    }
    input += ch->GetInputLook() * stickDegreesPerSecond * dt;
  }
  eng::Vec2 delta = input * sensitivity;
  yaw_ += delta.x;
  pitch_ = std::clamp(pitch_ - delta.y, yClamp.x, yClamp.y);
  if (smooth) {
    float t = eng::Clamp01(dt * interpolationSpeed);
    // yaw_ is left unwrapped while it accumulates; wrapping it at 180 degrees would make this
    // blend swing the long way round.
    curYaw_ = eng::Lerp(curYaw_, yaw_, t);
    curPitch_ = std::clamp(eng::Lerp(curPitch_, pitch_, t), yClamp.x, yClamp.y);
  } else {
    curYaw_ = yaw_;
    curPitch_ = pitch_;
  }
  Apply(dt);
}

void CameraLook::Apply(float) {
  BodyTf().SetRotation(eng::QuatFromEuler({0, curYaw_, 0}));
  if (cameraPivot) cameraPivot->transform().SetLocalRotation(eng::QuatFromEuler({curPitch_, 0, 0}));
}
