#pragma once
// Footsteps of the first-person body: while it walks on the ground it plays the synthesised
// footstep at a pace set by its speed (quicker when running); standing, airborne or flying, it
// is silent.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class AudioSource;
}
class Movement;

class FootstepSounds : public eng::Component {
 public:
  /// Horizontal speed below which the body counts as standing.
  float minimumSpeed = 0.5f;
  /// Distance covered per step.
  float strideLength = 1.6f;
  float volume = 0.6f;

  /// Finds the body motion and makes the source.
  void Awake() override;
  void Update() override;
  eng::AudioSource* Source() const;
  /// Steps played so far.
  int StepCount() const { return steps_; }

 private:
  eng::Handle<Movement> movement_;
  eng::Handle<eng::AudioSource> source_;
  float distance_ = 0;
  int steps_ = 0;
};
