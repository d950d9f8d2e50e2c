#pragma once
// Drives a character's animator by trigger names. Every animator call of the characters goes
// through here, so the animator stays behind one seam. Parameter names used: "Idle", "Run",
// "Fight", "Death", "Revive" and "attack0".."attack4".
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CharacterAnimation : public eng::Component {
 public:
  /// The animator driven; found among the children of the character when not set.
  eng::Handle<eng::Animator> animator;
  /// The last trigger set by ChangeAnim (empty before the first).
  std::string currentAnim;
  /// The last attack trigger set by AttackAnimation.
  std::string currentAttackAnim;

  void Awake() override;

  /// Resets the previous trigger, then sets `name` when the animator has such a parameter (and
  /// remembers it); unknown names leave the animator untouched.
  virtual void ChangeAnim(const std::string& name);
  /// Sets one of "attack0".."attack4", picked uniformly, after resetting the previous one.
  virtual void AttackAnimation();
  /// Stops the routine started by WaitAndChangeAnim.
  virtual void StopChangeAnim();
  /// Stops the routine started by WaitForAnimEnd.
  virtual void StopWaitAnim();

  /// Waits until the state playing on layer 0 has run to its end (normalized time 1), then
  /// calls ChangeAnim(name). Restarts a pending wait.
  void WaitAndChangeAnim(const std::string& name);
  /// Logs the state playing, waits the same way, then runs the callback.
  void WaitForAnimEnd(std::function<void()> callback);

  /// Whether the animator has a parameter of that name (false without an animator).
  bool HasParameter(const std::string& name);

 protected:
  eng::Animator* Anim();

 private:
  eng::Routine IEWaitAndChange(std::string name);
  eng::Routine IEWaitForEnd(std::function<void()> callback);
  bool CurrentStateEnded();

  eng::RoutineHandle changeRoutine_;
  eng::RoutineHandle waitRoutine_;
};
