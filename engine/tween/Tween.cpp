/*
 * Plays a tween's state through time and gives callers a weak handle to it. Advance waits out the
 * delay, captures the start value, then passes the total elapsed time to ApplyAt, which reduces it
 * to a pass and a fraction of that pass before easing. Finish jumps to the end through the same
 * ApplyAt. Handle methods lock the weak pointer first, so a freed state makes setters do nothing
 * and queries read as inactive or 0.
 */
#include "engine/tween/Tween.h"

#include <cmath>

namespace eng {

namespace detail {

void TweenState::Start() {
  started = true;
  if (onStart) onStart();
}

void TweenState::ApplyAt(double at, bool final) {
  if (!apply) return;
  int pass = 0;
  float local = 1;
  if (final) {
    pass = loops > 0 ? loops - 1 : 0;
  } else if (duration > 0) {
    // With duration 2 and at = 5.5, pass is 2 and local is 0.75. A zero duration skips this and
    // leaves local at 1.
    pass = int(at / duration);
    local = float((at - double(pass) * duration) / duration);
  }
  // Odd passes run backwards, so a Yoyo tween of 2 loops ends on its start value.
  if (loopType == LoopType::Yoyo && pass % 2 == 1) local = 1 - local;
  apply(EaseValue(ease, local));
}

void TweenState::Advance(float dt) {
  if (!active) return;
  if (TargetGone()) {
    active = false;
    return;
  }
  if (paused) return;
  if (!delaySet) {
    delaySet = true;
    delayLeft = delay;
  }
  if (delayLeft > 0) {
    delayLeft -= dt;
    if (delayLeft > 0) return;
    dt = -delayLeft;  // the part of the frame after the delay ran out
    delayLeft = 0;
  }
  if (!started) Start();
  elapsed += dt;
  // The small tolerance keeps rounding in the summed frame times from costing an extra frame.
  const bool done = loops > 0 && elapsed >= double(duration) * loops - 1e-6;
  ApplyAt(elapsed, done);
  if (onUpdate) onUpdate();
  // onUpdate may already have killed or completed the tween, and then onComplete must not run
  // here.
  if (done && active) {
    active = false;
    if (onComplete) onComplete();
  }
}

void TweenState::Finish() {
  if (!active) return;
  if (TargetGone()) {
    active = false;
    return;
  }
  if (!started) Start();
  ApplyAt(0, true);
  // Cleared before the callbacks, so a Kill or Complete made inside them returns at once.
  active = false;
  if (onUpdate) onUpdate();
  if (onComplete) onComplete();
}

}  // namespace detail

Tween& Tween::SetEase(Ease ease) {
  if (auto s = s_.lock()) s->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (auto s = s_.lock(); s && !s->started) {
    s->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    // Makes the next Advance load the new delay in full, even if part of the old one has run.
    s->delaySet = false;
  }
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto s = s_.lock()) {
    s->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    s->loopType = type;
  }
  return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
  if (auto s = s_.lock()) s->ignoreTimeScale = ignore;
  return *this;
}

Tween& Tween::SetTarget(const Object* target) {
  if (auto s = s_.lock()) s->target = target ? target->Id() : ObjectId{};
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (auto s = s_.lock()) s->onUpdate = std::move(fn);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (auto s = s_.lock()) s->onComplete = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) {
  auto s = s_.lock();
  if (!s || !s->active) return;
  if (complete)
    s->Finish();
  else
    s->active = false;
}

void Tween::Pause() {
  if (auto s = s_.lock()) s->paused = true;
}

void Tween::Play() {
  if (auto s = s_.lock()) s->paused = false;
}

bool Tween::IsActive() const {
  auto s = s_.lock();
  return s && s->active && !s->TargetGone();
}

bool Tween::IsPlaying() const {
  auto s = s_.lock();
  return s && s->active && !s->paused && !s->TargetGone();
}

float Tween::Duration() const {
  auto s = s_.lock();
  return s ? s->duration : 0.f;
}

float Tween::Elapsed() const {
  auto s = s_.lock();
  return s ? float(s->elapsed) : 0.f;
}

WaitUntil Tween::WaitForCompletion() const {
  // Captures only the weak pointer, so a pending wait does not keep the state alive and ends when
  // it is freed.
  return WaitUntil{[w = s_] {
    auto s = w.lock();
    return !s || !s->active || s->TargetGone();
  }};
}

}  // namespace eng
