#pragma once
// Animation of the newer character models, whose controllers are driven by playing states
// directly ("Run", "Death", "Idle", "Attack") rather than by triggers.
#include "characters/CharacterAnimation.h"

class NewModelAnimation : public CharacterAnimation {
 public:
  /// Plays "Run", "Death" or "Idle" directly; nothing for "Fight"; "Revive" resets and sets that
  /// trigger. The name is always remembered.
  void ChangeAnim(const std::string& name) override;
  /// Plays the state "Attack".
  void AttackAnimation() override;
  /// Nothing to stop: this variant starts no waits.
  void StopChangeAnim() override {}
  void StopWaitAnim() override {}
};

/// The stalker monster: no attack animation of its own.
class StalkerAnimation : public CharacterAnimation {
 public:
  void AttackAnimation() override {}
};

/// The toilet monster: attacking shows its fighting pose.
class ToiletAnimation : public CharacterAnimation {
 public:
  void AttackAnimation() override { ChangeAnim("Fight"); }
};
