/*
 * Owns the tween states in tweens_ and moves them on each frame. New states enter through Add,
 * which hands back a weak handle. Killing or completing a tween only clears its active flag; Step
 * removes inactive states after its loop, so the list does not shrink while callbacks run.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace eng {

Tween TweenSystem::Add(std::shared_ptr<detail::TweenState> s, float duration) {
  s->duration = std::isfinite(duration) && duration > 0 ? duration : 0;
  Tween handle{std::weak_ptr<detail::TweenState>(s)};
  tweens_.push_back(std::move(s));
  return handle;
}

Tween TweenSystem::Custom(std::function<void()> onStart, std::function<void(float)> apply, float duration) {
  auto s = std::make_shared<detail::TweenState>();
  s->onStart = std::move(onStart);
  s->apply = std::move(apply);
  return Add(std::move(s), duration);
}

// The wait is the tween's duration, not its delay field. With no apply function set, only the
// elapsed time and the callbacks matter.
Tween TweenSystem::Delay(float seconds) {
  auto s = std::make_shared<detail::TweenState>();
  s->ease = Ease::Linear;
  return Add(std::move(s), seconds);
}

int TweenSystem::KillTweensOf(const Object* target, bool complete) {
  if (!target) return 0;
  int n = 0;
  // Copies: a completion callback may make or kill tweens.
  std::vector<std::shared_ptr<detail::TweenState>> list = tweens_;
  for (auto& s : list)
    if (s->active && s->target == target->Id()) {
      ++n;
      if (complete)
        s->Finish();
      else
        s->active = false;
    }
  return n;
}

void TweenSystem::KillAll(bool complete) {
  // A copy, so the loop is unaffected by tweens that completion callbacks add, and those are left
  // running.
  std::vector<std::shared_ptr<detail::TweenState>> list = tweens_;
  for (auto& s : list) {
    if (complete)
      s->Finish();
    else
      s->active = false;
  }
}

size_t TweenSystem::ActiveCount() const {
  return size_t(std::count_if(tweens_.begin(), tweens_.end(),
                              [](const auto& s) { return s->active && !s->TargetGone(); }));
}

void TweenSystem::Step(float dt, float unscaledDt) {
  const size_t n = tweens_.size();  // tweens made by callbacks wait for the next frame
  // Goes by index, because a callback that adds a tween can reallocate tweens_ and invalidate
  // iterators.
  for (size_t i = 0; i < n; ++i) {
    std::shared_ptr<detail::TweenState> s = tweens_[i];  // kept alive through its callbacks
    s->Advance(s->ignoreTimeScale ? unscaledDt : dt);
  }
  std::erase_if(tweens_, [](const auto& s) { return !s->active; });
}

void TweenSystem::OnUpdate() { Step(Time::DeltaTime(), Time::UnscaledDeltaTime()); }

}  // namespace eng
