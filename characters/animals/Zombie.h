#pragma once
// An infected animal's zombie (and every zombie of the spawn menu): an armed character that
// fights with its own fixed figures, says so when it attacks, and comes back at once.
#include "characters/ShooterCharacter.h"
#include "core/data/CharacterStat.h"

class Zombie : public ShooterCharacter {
 public:
  /// Hit points and attack, fixed per zombie template (the stat editor does not change them).
  CharacterStat zombieStat{};

  int Hp() const override { return zombieStat.hp; }
  int Atk() const override { return zombieStat.atk; }
  bool PlaysFightAnimation() const override { return false; }
  /// Logs "zombie fight", plays "Fight", faces and hits the target, starts the cooldown.
  void Attack(ITargetable* target) override;
  /// At once, dead or not: full hit points, back in the battle, idle, body solid.
  void OnResurrection() override;
};
