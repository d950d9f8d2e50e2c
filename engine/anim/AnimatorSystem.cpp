/*
 * Keeps a list of animator handles and evaluates the enabled ones each update. Remove only empties
 * a slot, so the list never shrinks under a running loop; the next OnUpdate erases the empty slots
 * before iterating.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace eng {

void AnimatorSystem::Add(Animator* a) {
  Handle<Animator> h(a);
  if (std::find(animators_.begin(), animators_.end(), h) == animators_.end()) animators_.push_back(h);
}

void AnimatorSystem::Remove(Animator* a) {
  Handle<Animator> h(a);
  for (auto& e : animators_)
    if (e == h) e.Reset();
}

size_t AnimatorSystem::Count() const {
  return size_t(std::count_if(animators_.begin(), animators_.end(), [](const Handle<Animator>& h) { return bool(h); }));
}

void AnimatorSystem::OnUpdate() {
  (void)scene_;
  std::erase_if(animators_, [](const Handle<Animator>& h) { return !h; });
  // Fixing the count leaves out animators appended during the loop; indexing survives the
  // reallocation they may cause.
  const size_t n = animators_.size();
  for (size_t i = 0; i < n; ++i) {
    Animator* a = animators_[i].Get();
    if (!a || !a->IsActiveAndEnabled()) continue;
    a->Evaluate(a->UpdateMode() == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
  }
}

}  // namespace eng
