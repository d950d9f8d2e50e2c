/*
 * Carries a component's enable, routine and delayed-call requests to the Scene that its GameObject
 * belongs to. The scene then either runs its activation code or hands the request to its routine
 * scheduler. With no object or scene, the routine calls do nothing and give an empty handle or
 * false, while transform() and Name() need an attached component.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
Scene* Component::GetScene() const { return gameObject_ ? gameObject_->GetScene() : nullptr; }
const std::string& Component::Name() const { return gameObject_->Name(); }

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->ActiveInHierarchy() && awoken_;
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  Scene* s = GetScene();
  // The flag is already stored here, so on an inactive object the change takes effect when
  // GameObject::RefreshActive next activates its components.
  if (!s || !gameObject_->ActiveInHierarchy()) return;
  if (on)
    s->ActivateComponent(this);
  else
    s->DeactivateComponent(this, false);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  Scene* s = GetScene();
  if (!s || !gameObject_->ActiveInHierarchy()) return {};  // an inactive object cannot run routines
  return s->Routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
  if (Scene* s = GetScene()) s->Routines().Stop(handle);
}

void Component::StopAllCoroutines() {
  // The two flags pick routines and delayed calls: this stops the first kind only, CancelInvoke
  // the second only.
  if (Scene* s = GetScene()) s->Routines().StopAllOf(this, true, false);
}

RoutineHandle Component::Invoke(std::function<void()> fn, float delay) {
  Scene* s = GetScene();
  if (!s) return {};
  return s->Routines().StartInvoke(this, std::move(fn), delay, 0);
}

RoutineHandle Component::InvokeRepeating(std::function<void()> fn, float delay, float rate) {
  Scene* s = GetScene();
  if (!s) return {};
  // Invoke passes 0 to mean a single call, so a rate of 0 or less becomes 0.0001 to keep
  // repeating.
  return s->Routines().StartInvoke(this, std::move(fn), delay, rate > 0 ? rate : 0.0001f);
}

void Component::CancelInvoke() {
  if (Scene* s = GetScene()) s->Routines().StopAllOf(this, false, true);
}

bool Component::IsInvoking() const {
  Scene* s = GetScene();
  return s && s->Routines().HasInvokes(this);
}

}  // namespace eng
