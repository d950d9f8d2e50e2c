/*
 * Keeps one value slot per parameter definition and tests transition conditions against those
 * slots. Reset must run first, since it sizes the slots and stores the definition pointer that
 * type lookups read. Holds only reads; ConsumeTriggers is the separate step that clears triggers.
 */
#include "engine/anim/AnimatorParameters.h"

#include <cmath>

namespace eng {

void AnimatorParameters::Reset(const std::vector<AnimatorParameterDef>* defs) {
  // The list is borrowed, not copied, so it must outlive this object or the next Reset.
  defs_ = defs;
  values_.assign(defs ? defs->size() : 0, Value{});
  for (size_t i = 0; i < values_.size(); ++i) {
    const AnimatorParameterDef& d = (*defs)[i];
    values_[i].f = d.defaultFloat;
    values_[i].i = d.defaultInt;
    // A trigger starts cleared even if its definition sets defaultBool.
    values_[i].b = d.type == AnimatorParameterType::Bool && d.defaultBool;
  }
}

void AnimatorParameters::SetFloatDamped(int i, float target, float dampTime, float dt) {
  Value& v = values_[i];
  // A non-finite target would poison the velocity, so it is stored directly and the velocity
  // zeroed.
  if (dampTime <= 0 || !std::isfinite(target)) {
    SetFloat(i, target);
    return;
  }
  if (dt <= 0) return;
  // Critically damped spring (the usual smooth-damp approximation), stable for any dt.
  const float omega = 2.f / dampTime;
  const float x = omega * dt;
  // Approximates exp(-x). With dampTime 0.5 and dt 0.25, x is 1 and decay about 0.37, so a resting
  // 0 heading for 1 reaches about 0.26.
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = v.f - target;
  const float temp = (v.velocity + omega * change) * dt;
  v.velocity = (v.velocity - omega * temp) * decay;
  float next = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - v.f > 0) == (next > target)) {
    next = target;
    v.velocity = 0;
  }
  v.f = next;
}

bool AnimatorParameters::Holds(const std::vector<AnimatorCondition>& conditions) const {
  using M = AnimatorConditionMode;
  // An empty list holds.
  for (const AnimatorCondition& c : conditions) {
    const Value& v = values_[c.parameter];
    const bool isInt = Type(c.parameter) == AnimatorParameterType::Int;
    const float x = isInt ? float(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case M::If:
        ok = v.b;
        break;
      case M::IfNot:
        ok = !v.b;
        break;
      case M::Greater:
        ok = x > c.threshold;
        break;
      case M::Less:
        ok = x < c.threshold;
        break;
      case M::Equals:
        // Ints compare with the rounded threshold, so 2.5 matches 3, while Greater and Less use it
        // unrounded.
        ok = isInt ? v.i == int(std::lround(c.threshold)) : v.f == c.threshold;
        break;
      case M::NotEqual:
        ok = isInt ? v.i != int(std::lround(c.threshold)) : v.f != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

void AnimatorParameters::ConsumeTriggers(const std::vector<AnimatorCondition>& conditions) {
  for (const AnimatorCondition& c : conditions)
    if (Type(c.parameter) == AnimatorParameterType::Trigger) values_[c.parameter].b = false;
}

}  // namespace eng
