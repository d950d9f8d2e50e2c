#pragma once
// The fixed figures of the animals and of the zombies: animals do not take their figures from
// the stat editor, and neither do zombies (each zombie template carries its own).
#include <optional>

#include "core/data/CharacterStat.h"
#include "core/data/SpawnItemType.h"

struct AnimalKind {
  int hp = 100;
  int atk = 10;
  /// Walking speed, units per second (chases run 1.5 times faster).
  float speed = 3.f;
  /// Radius of the attack range and of the chase range.
  float attackRange = 1.5f;
  float chaseRange = 8.f;
  /// Height of the body, for the agent and the range volumes.
  float height = 1.f;
  /// Breaks into pieces on death instead of lying down.
  bool shatters = false;
  /// Its zombie.
  SpawnItemType zombie = SpawnItemType::PigZombie;
};

/// The row of an animal kind (Pig, Giraffe, Kangaroo); nothing for other kinds.
std::optional<AnimalKind> AnimalKindOf(SpawnItemType type);
/// The fixed figures of a zombie kind of the Zombies tab (the parasite is not a zombie); nothing
/// for other kinds.
std::optional<CharacterStat> ZombieStatOf(SpawnItemType type);
