/*
 * Looks up fixed figures by spawn kind through two switches: one row per animal, one pair of
 * figures per zombie. Each animal row also names the zombie kind its infected form takes, whose
 * own figures come from the second switch. Kinds without a row give nullopt, so callers choose the
 * fallback.
 */
#include "characters/animals/AnimalKinds.h"

std::optional<AnimalKind> AnimalKindOf(SpawnItemType type) {
  using T = SpawnItemType;
  // hp, atk, speed, attack range, chase range, height, shatters, zombie
  switch (type) {
    case T::Pig: return AnimalKind{80, 8, 3.0f, 1.4f, 6.f, 0.95f, false, T::PigZombie};
    case T::Giraffe: return AnimalKind{200, 15, 3.5f, 2.6f, 8.f, 4.5f, false, T::GiraffeZombie};
    case T::Kangaroo: return AnimalKind{150, 20, 4.5f, 1.6f, 7.f, 1.7f, true, T::KangarooZombie};
    default: return std::nullopt;
  }
}

std::optional<CharacterStat> ZombieStatOf(SpawnItemType type) {
  using T = SpawnItemType;
  switch (type) {
    case T::PigZombie: return CharacterStat{150, 15};
    case T::GiraffeZombie: return CharacterStat{300, 25};
    case T::KangarooZombie: return CharacterStat{250, 30};
    case T::ZombieWalker01: case T::ZombieWalker02: return CharacterStat{120, 12};
    case T::ZombieRunner01: return CharacterStat{90, 15};
    case T::ZombieBrute01: return CharacterStat{350, 30};
    case T::ZombieCrawler01: return CharacterStat{100, 18};
    default: return std::nullopt;
  }
}
