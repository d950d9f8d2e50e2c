/*
 * Plays animations by setting animator triggers, at once or after the playing state has ended.
 * Each kind of wait is a coroutine that polls CurrentStateEnded once per frame, and its handle is
 * kept so that a new request or a state change can cancel it.
 */
#include "characters/CharacterAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

// Climbs to the topmost ancestor and searches down from there; an animator set beforehand is kept.
void CharacterAnimation::Awake() {
  if (animator) return;
  eng::Transform* root = &transform();
  while (root->Parent()) root = root->Parent();
  animator = root->gameObject()->GetComponentInChildren<eng::Animator>(true);
}

eng::Animator* CharacterAnimation::Anim() { return animator.Get(); }

bool CharacterAnimation::HasParameter(const std::string& name) {
  eng::Animator* a = Anim();
  return a && a->HasParameter(name);
}

void CharacterAnimation::ChangeAnim(const std::string& name) {
  eng::Animator* a = Anim();
  if (!a) return;
  // The old trigger is reset before the new name is checked, so an unknown name still clears it
  // but leaves currentAnim as it was.
  if (!currentAnim.empty() && a->HasParameter(currentAnim)) a->ResetTrigger(currentAnim);
  if (!a->HasParameter(name)) return;
  currentAnim = name;
  a->SetTrigger(name);
}

void CharacterAnimation::AttackAnimation() {
  eng::Animator* a = Anim();
  if (!a) return;
  if (!currentAttackAnim.empty() && a->HasParameter(currentAttackAnim)) a->ResetTrigger(currentAttackAnim);
  int n = eng::Random::Range(0, 5);
  currentAttackAnim = "attack" + std::to_string(n);
  if (a->HasParameter(currentAttackAnim)) a->SetTrigger(currentAttackAnim);
}

void CharacterAnimation::StopChangeAnim() {
  if (changeRoutine_.IsValid()) StopCoroutine(changeRoutine_);
  changeRoutine_ = {};
}

void CharacterAnimation::StopWaitAnim() {
  if (waitRoutine_.IsValid()) StopCoroutine(waitRoutine_);
  waitRoutine_ = {};
}

void CharacterAnimation::WaitAndChangeAnim(const std::string& name) {
  StopChangeAnim();
  changeRoutine_ = StartCoroutine(IEWaitAndChange(name));
}

void CharacterAnimation::WaitForAnimEnd(std::function<void()> callback) {
  StopWaitAnim();
  if (eng::Animator* a = Anim())
    eng::Log::Info(Name() + " current animation state: " + std::to_string(a->GetCurrentAnimatorStateInfo(0).nameHash));
  waitRoutine_ = StartCoroutine(IEWaitForEnd(std::move(callback)));
}

bool CharacterAnimation::CurrentStateEnded() {
  eng::Animator* a = Anim();
  // With no animator or no valid state there is nothing to wait for, so waits finish instead of
  // polling forever.
  if (!a) return true;
  eng::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  return !info.valid || info.normalizedTime >= 1.f;
}

eng::Routine CharacterAnimation::IEWaitAndChange(std::string name) {
  while (!CurrentStateEnded()) co_await eng::WaitFrame{};
  changeRoutine_ = {};
  ChangeAnim(name);
}

eng::Routine CharacterAnimation::IEWaitForEnd(std::function<void()> callback) {
  while (!CurrentStateEnded()) co_await eng::WaitFrame{};
  // Cleared before the callback runs, so a callback that starts another wait neither stops this
  // coroutine nor has its new handle wiped.
  waitRoutine_ = {};
  if (callback) callback();
}
