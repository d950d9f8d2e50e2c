/*
 * Runs one death animation at a time as a coroutine, with routine_ holding its handle and playing_
 * its trigger name. Both triggers share Play and differ only in the drop and turn passed to it.
 */
#include "core/camera/DeathCameraAnimator.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void DeathCameraAnimator::SetTrigger(std::string_view name) {
  if (routine_.IsValid()) StopCoroutine(routine_);
  if (name == kNormalDeath) {
    // Keeps the constant rather than the caller's view, whose text may not outlive the call.
    playing_ = kNormalDeath;
    routine_ = StartCoroutine(Play({0, -1.3f, 0}, {-10, 0, 75}));
  } else if (name == kCauldronDeath) {
    playing_ = kCauldronDeath;
    routine_ = StartCoroutine(Play({0, -1.8f, 0}, {-55, 0, 10}));
  } else {
    eng::Log::Warning("DeathCameraAnimator: no animation for trigger " + std::string(name));
  }
}

void DeathCameraAnimator::ResetTrigger(std::string_view name) {
  if (playing_ != name) return;
  if (routine_.IsValid()) StopCoroutine(routine_);
  routine_ = {};
  playing_ = {};
}

eng::Routine DeathCameraAnimator::Play(eng::Vec3 drop, eng::Vec3 turn) {
  eng::Vec3 startPos = transform().LocalPosition();
  eng::Quat startRot = transform().LocalRotation();
  // Multiplying on the right makes the turn relative to the way the camera faces at the start.
  eng::Quat endRot = startRot * eng::QuatFromEuler(turn);
  float t = 0;
  // From the next frame, so the placement of the death is seen as given.
  co_await eng::WaitFrame{};
  while (t < duration) {
    t += eng::Time::DeltaTime();
    float u = eng::Clamp01(t / duration);
    // At 0.6 of 1.2 seconds u is 0.5 and e is 1 - 0.125 = 0.875, so most of the fall comes early.
    float e = 1.f - (1.f - u) * (1.f - u) * (1.f - u);  // ease out: a fall that settles
    transform().SetLocalPosition(startPos + drop * e);
    transform().SetLocalRotation(glm::slerp(startRot, endRot, e));
    co_await eng::WaitFrame{};
  }
  playing_ = {};
}
