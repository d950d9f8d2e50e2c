#pragma once
// The live values of an animator's parameters, laid out like its controller's parameter list.
// Setters and getters address a parameter by index; Animator resolves names and hashes.
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace eng {

class AnimatorParameters {
 public:
  /// Every value back to its default (triggers cleared, damping forgotten).
  void Reset(const std::vector<AnimatorParameterDef>* defs);
  size_t Count() const { return values_.size(); }
  AnimatorParameterType Type(int i) const { return (*defs_)[i].type; }

  float GetFloat(int i) const { return values_[i].f; }
  int GetInt(int i) const { return values_[i].i; }
  /// A bool's value, or whether a trigger is set.
  bool GetBool(int i) const { return values_[i].b; }
  void SetFloat(int i, float v) {
    values_[i].f = v;
    values_[i].velocity = 0;
  }
  /// Moves a float towards `target` by critically damped smoothing: it gets most of the way in
  /// about `dampTime` seconds of `dt` steps (dampTime ≤ 0 sets it at once).
  void SetFloatDamped(int i, float target, float dampTime, float dt);
  void SetInt(int i, int v) { values_[i].i = v; }
  void SetBool(int i, bool v) { values_[i].b = v; }

  /// True when every condition holds.
  bool Holds(const std::vector<AnimatorCondition>& conditions) const;
  /// Clears the triggers named by the conditions (the transition that used them fired).
  void ConsumeTriggers(const std::vector<AnimatorCondition>& conditions);

 private:
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
    float velocity = 0;  // of the damped float
  };
  const std::vector<AnimatorParameterDef>* defs_ = nullptr;
  std::vector<Value> values_;
};

}  // namespace eng
