/*
 * Adds up the horizontal distance travelled each frame and plays one clip whenever a full stride
 * has built up. Awake looks up the body motion and creates the source; while either is absent,
 * Update does nothing.
 */
#include "player/character/FootstepSounds.h"

#include <glm/geometric.hpp>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "player/motion/Movement.h"

void FootstepSounds::Awake() {
  movement_ = transform().Root()->gameObject()->GetComponentInChildren<Movement>(true);
  auto* src = gameObject()->AddComponent<eng::AudioSource>();
  src->playOnAwake = false;
  src->spatialBlend = 0;
  source_ = src;
}

eng::AudioSource* FootstepSounds::Source() const { return source_.Get(); }

void FootstepSounds::Update() {
  Movement* m = movement_.Get();
  eng::AudioSource* src = source_.Get();
  if (!m || !src) return;
  eng::Vec3 v = m->GetDesiredVelocityState();
  float speed = glm::length(eng::Vec2(v.x, v.z));
  if (!m->IsGrounded() || m->isFlying || speed < minimumSpeed) {
    // The next step starts half a stride in, so walking off again steps soon.
    distance_ = strideLength * 0.5f;
    return;
  }
  distance_ += speed * eng::Time::DeltaTime();
  if (distance_ < strideLength) return;
  // Subtracting rather than zeroing keeps the overshoot, so the pace stays true to the speed: at
  // 1.7 with a stride of 1.6, 0.1 carries into the next step.
  distance_ -= strideLength;
  ++steps_;
  if (eng::AudioClipPtr clip = eng::AudioClips::Get("footstep")) {
    src->volume = volume;
    src->PlayOneShot(clip);
  }
}
