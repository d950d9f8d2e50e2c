#pragma once
// The running state machine of one animator layer: the current state and its time, an
// optional cross-fade to a next state, and the layer weight. Step advances time, fires clip
// events, and picks at most one transition per frame.
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorParameters.h"
#include "engine/anim/AnimatorStateInfo.h"

namespace eng {

class Pose;

/// Receives what a layer's step produced (the Animator queues both and delivers them after the
/// frame's evaluation, so handlers may change the animator freely).
class AnimatorLayerListener {
 public:
  virtual ~AnimatorLayerListener() = default;
  virtual void StateEntered(int state) = 0;
  virtual void EventFired(const AnimationEventDef& e) = 0;
};

class AnimatorLayerState {
 public:
  struct Playback {
    int state = -1;
    double time = 0;    ///< normalized (double: a state may loop for hours without losing steps)
    bool fresh = true;  ///< just entered: events and exit times at the start time still count
  };

  /// Back to the layer's default state at time 0, no cross-fade, authored weight.
  void Reset(const AnimatorLayerDef& def);
  /// Switches to `state` at once, at normalized time `time`.
  void Play(int state, float time);
  /// Cross-fades to `state` over `seconds`, starting it at normalized `offset`. A cross-fade in
  /// progress hands over from whichever side currently weighs more.
  void CrossFade(int state, float seconds, float offset);
  /// Advances by dt seconds (already multiplied by the animator's speed).
  void Step(float dt, const AnimatorLayerDef& def, AnimatorParameters& params, AnimatorLayerListener& out);
  /// Samples the layer's pose (the cross-fade blend when one runs) into out.
  void SamplePose(const AnimatorLayerDef& def, Pose& scratchA, Pose& scratchB, Pose& out) const;

  const Playback& Current() const { return current_; }
  const Playback& Next() const { return next_; }
  bool InTransition() const { return inTransition_; }
  /// Cross-fade progress from 0 to 1 (0 when none runs).
  float TransitionProgress() const;
  float weight = 1;

  /// State info of a playback on this layer.
  static AnimatorStateInfo Info(const AnimatorLayerDef& def, const Playback& p, const AnimatorParameters& params);

 private:
  static float Rate(const AnimatorStateDef& s, const AnimatorParameters& params);
  void Advance(Playback& p, float dt, const AnimatorLayerDef& def, const AnimatorParameters& params,
               AnimatorLayerListener& out, double* before);
  bool TryTransitions(const std::vector<AnimatorTransitionDef>& list, double before, const AnimatorLayerDef& def,
                      AnimatorParameters& params, AnimatorLayerListener& out);

  Playback current_;
  Playback next_;
  bool inTransition_ = false;
  bool wasFresh_ = false;  // the current state was just entered when this step began
  float elapsed_ = 0, duration_ = 0;
};

}  // namespace eng
