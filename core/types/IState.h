#pragma once
// One state of an agent's state machine. States hold their own per-visit data and are made
// afresh at each transition; the owner keeps the current one.

template <class T>
class IState {
 public:
  virtual ~IState() = default;
  /// The owner has just switched to this state.
  virtual void OnEnter(T& owner) = 0;
  /// Once per frame while this state is current (and the owner may act).
  virtual void OnExecute(T& owner) = 0;
  /// The owner is leaving this state for another.
  virtual void OnExit(T& owner) = 0;
};
