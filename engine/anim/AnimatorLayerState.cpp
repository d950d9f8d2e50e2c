/*
 * Runs one animator layer from step to step. Step moves the current playback's time forward,
 * reports the clip events that were passed, then takes at most one transition; during a cross-fade
 * it moves both playbacks and tries no transitions. SamplePose turns the resulting times into a
 * pose without changing the state. Times are normalized, so the whole part counts loops and the
 * fraction is the place within the clip. Reset or Play must pick a state first, as Step does
 * nothing while the state is negative.
 */
#include "engine/anim/AnimatorLayerState.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/anim/Pose.h"

namespace eng {
namespace {
// A frame that spans more loops than this (absurd speeds) fires each event at most this often.
constexpr int kMaxLoopsPerStep = 64;

// The start is normally excluded and the end included, so an event at 0.5 fires in the step 0.4 to
// 0.5 and not again in 0.5 to 0.6. A fresh playback includes its start, which no earlier step
// covered.
bool Within(double lo, double hi, double t, bool inclusive) { return (inclusive ? lo <= t : lo < t) && t <= hi; }

// The whole loops a step from lo to hi touches, at most kMaxLoopsPerStep of them (the latest).
void LoopRange(double lo, double hi, int64_t& k0, int64_t& k1) {
  k1 = int64_t(std::floor(hi));
  // Loops before time 0 are left out.
  k0 = std::max<int64_t>({0, int64_t(std::floor(lo)), k1 - kMaxLoopsPerStep});
}

// Whether the source state reached its exit time during this step.
bool ExitReached(double lo, double hi, float exitTime, bool loop, bool inclusive) {
  // Here the exit time is an absolute point, and once passed it stays reached, so conditions may
  // come true later. Below 1 on a looping state it must be crossed in this very step: 0.9 is met
  // by 1.85 to 1.95, as 1.9.
  if (!loop || exitTime >= 1) return hi >= exitTime;
  if (hi < lo) return false;
  int64_t k0, k1;
  LoopRange(lo, hi, k0, k1);
  for (int64_t k = k0; k <= k1; ++k)
    if (Within(lo, hi, double(k) + exitTime, inclusive)) return true;
  return false;
}

// A looping time wraps, so 2.25 and -0.75 both sample at 0.25. Otherwise the clip holds its first
// or last frame.
float SampleTime(const AnimatorStateDef& s, double time) {
  return s.loop ? float(time - std::floor(time)) : Clamp01(float(time));
}

// Requested start times are kept to a range where whole loops still count exactly.
double ClampTime(float t) { return std::clamp<double>(t, -1e9, 1e9); }
}  // namespace

void AnimatorLayerState::Reset(const AnimatorLayerDef& def) {
  current_ = {def.defaultState, 0, true};
  next_ = {};
  inTransition_ = false;
  elapsed_ = duration_ = 0;
  weight = def.weight;
}

void AnimatorLayerState::Play(int state, float time) {
  current_ = {state, ClampTime(time), true};
  next_ = {};
  inTransition_ = false;
}

void AnimatorLayerState::CrossFade(int state, float seconds, float offset) {
  if (seconds <= 0) {
    Play(state, offset);
    return;
  }
  // Past the halfway point the old target becomes the new source; before it, the old target is
  // dropped. A 0.4 s fade interrupted at 0.3 s stands at 0.75, so next_ takes over.
  if (inTransition_ && TransitionProgress() >= 0.5f) current_ = next_;
  next_ = {state, ClampTime(offset), true};
  inTransition_ = true;
  elapsed_ = 0;
  duration_ = seconds;
}

float AnimatorLayerState::TransitionProgress() const {
  if (!inTransition_ || duration_ <= 0) return 0;
  return Clamp01(elapsed_ / duration_);
}

// Normalized time per second: a 2 s clip at speed 1 with a parameter of 1.5 advances 0.75. The
// floor on length avoids dividing by zero.
float AnimatorLayerState::Rate(const AnimatorStateDef& s, const AnimatorParameters& params) {
  const float mult = s.speedParameter >= 0 ? params.GetFloat(s.speedParameter) : 1.f;
  return s.speed * mult / std::max(s.clip->length, 1e-4f);
}

void AnimatorLayerState::Advance(Playback& p, float dt, const AnimatorLayerDef& def, const AnimatorParameters& params,
                                 AnimatorLayerListener& out, double* before) {
  const AnimatorStateDef& s = def.states[p.state];
  const double lo = p.time;
  const bool inclusive = p.fresh;
  const float step = dt * Rate(s, params);
  // An infinite or NaN step is skipped, since adding it would spoil the time for good.
  if (std::isfinite(step)) p.time += step;
  p.fresh = false;
  if (before) *before = lo;
  const double hi = p.time;
  // A fresh playback with a zero step still fires events placed exactly at its start time.
  if (s.events.empty() || hi < lo || (hi == lo && !inclusive)) return;
  if (!s.loop) {
    for (const AnimationEventDef& e : s.events)
      if (Within(lo, hi, e.time, inclusive)) out.EventFired(e);
    return;
  }
  // Looping: every loop the step crossed, in time order.
  int64_t k0, k1;
  LoopRange(lo, hi, k0, k1);
  for (int64_t k = k0; k <= k1; ++k)
    for (const AnimationEventDef& e : s.events)
      if (Within(lo, hi, double(k) + e.time, inclusive)) out.EventFired(e);
}

bool AnimatorLayerState::TryTransitions(const std::vector<AnimatorTransitionDef>& list, double before,
                                        const AnimatorLayerDef& def, AnimatorParameters& params,
                                        AnimatorLayerListener& out) {
  (void)def;
  for (const AnimatorTransitionDef& t : list) {
    if (t.from < 0 && t.to == current_.state && !t.canTransitionToSelf) continue;
    if (t.hasExitTime && !ExitReached(before, current_.time, t.exitTime, def.states[current_.state].loop, wasFresh_))
      continue;
    if (!params.Holds(t.conditions)) continue;
    // Triggers are used up only by the transition actually taken; candidates that fail leave them
    // set for later ones.
    params.ConsumeTriggers(t.conditions);
    if (t.duration <= 0) {
      current_ = {t.to, t.offset, true};
    } else {
      next_ = {t.to, t.offset, true};
      inTransition_ = true;
      elapsed_ = 0;
      duration_ = t.duration;
    }
    out.StateEntered(t.to);
    return true;
  }
  return false;
}

void AnimatorLayerState::Step(float dt, const AnimatorLayerDef& def, AnimatorParameters& params,
                              AnimatorLayerListener& out) {
  if (current_.state < 0) return;
  if (inTransition_) {
    Advance(current_, dt, def, params, out, nullptr);
    Advance(next_, dt, def, params, out, nullptr);
    // The absolute value lets a fade finish even when dt is negative.
    elapsed_ += std::fabs(dt);
    if (elapsed_ >= duration_) {
      current_ = next_;
      next_ = {};
      inTransition_ = false;
    }
    return;  // a cross-fade is not interrupted by transitions
  }
  // Must be read before Advance, which clears the flag that ExitReached needs.
  wasFresh_ = current_.fresh;
  double before = current_.time;
  Advance(current_, dt, def, params, out, &before);
  // The state's own list is tried only if no "Any State" transition was taken, which keeps it to
  // one per step.
  if (!TryTransitions(def.anyStateTransitions, before, def, params, out))
    TryTransitions(def.stateTransitions[current_.state], before, def, params, out);
}

void AnimatorLayerState::SamplePose(const AnimatorLayerDef& def, Pose& scratchA, Pose& scratchB, Pose& out) const {
  if (current_.state < 0) {
    out.Clear();
    return;
  }
  const AnimatorStateDef& a = def.states[current_.state];
  if (!inTransition_) {
    ClipLibrary::Sample(*a.clip, SampleTime(a, current_.time), out);
    return;
  }
  const AnimatorStateDef& b = def.states[next_.state];
  ClipLibrary::Sample(*a.clip, SampleTime(a, current_.time), scratchA);
  ClipLibrary::Sample(*b.clip, SampleTime(b, next_.time), scratchB);
  Pose::Blend(scratchA, scratchB, TransitionProgress(), out);
}

AnimatorStateInfo AnimatorLayerState::Info(const AnimatorLayerDef& def, const Playback& p,
                                           const AnimatorParameters& params) {
  AnimatorStateInfo info;
  if (p.state < 0 || p.state >= int(def.states.size())) return info;
  const AnimatorStateDef& s = def.states[p.state];
  info.valid = true;
  info.nameHash = s.nameHash;
  info.tagHash = s.tagHash;
  info.normalizedTime = float(p.time);
  info.speed = s.speed;
  info.speedMultiplier = s.speedParameter >= 0 ? params.GetFloat(s.speedParameter) : 1.f;
  info.loop = s.loop;
  // Length is the playing time at the current rate: a 2 s clip at 0.5 reports 4 s. Near zero rate
  // it falls back to the clip's own length.
  const float rate = std::fabs(s.speed * info.speedMultiplier);
  info.length = rate > 1e-6f ? s.clip->length / rate : s.clip->length;
  return info;
}

}  // namespace eng
