#pragma once
// What a syringe dart can do to a target (armed characters and animals). Scaling needs no
// operation of the target; the zombie syringe goes through IInfectable.
class ISyringeTarget {
 public:
  virtual ~ISyringeTarget() = default;

  /// Death syringe: die at once.
  virtual void OnSuicide() = 0;
  /// Come back to life where it lies.
  virtual void OnResurrection() = 0;
  /// Ignore all damage from now on.
  virtual void OnImmortality() = 0;
  /// Change party.
  virtual void OnVirus() = 0;
  /// Four copies appear beside it.
  virtual void OnX5() = 0;
  /// Removed from the world.
  virtual void OnRemover() = 0;
};
