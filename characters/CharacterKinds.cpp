/*
 * Maps a spawn type to the fixed figures it fights with. SetupArmedCharacter looks a kind up once
 * per character and builds the body, agent, range trigger and weapon from the result, so changing
 * a row affects characters set up afterwards, not those already standing. Style decides which
 * figures matter: the fire point count is read only for ranged kinds, and the range of a laser
 * kind also sets the length of its beam.
 */
#include "characters/CharacterKinds.h"

#include <map>

namespace {

using T = SpawnItemType;
using S = AttackStyle;

// style, speed, range, cooldown, fire points, shatters, body scale
const std::map<SpawnItemType, CharacterKind>& Table() {
  // Built on the first call and shared by later ones. The values are positional and follow the
  // member order of CharacterKind, so reordering that struct would silently shift them. For
  // example, EnemyGunner02 walks at 3 units per second, reaches 10, attacks every 0.4 seconds, has
  // three fire points, does not shatter and keeps scale 1. A map holds one row per key, so a type
  // listed twice would lose a row without an error. Melee agents stop 0.8 from their destination
  // whatever the row says; the shortest melee range here, 1.0 for Parasite, stays above that.
  static const std::map<SpawnItemType, CharacterKind> table = {
      // Enemies
      {T::EnemySoldier01, {S::Ranged, 3.5f, 9, 1.0f, 1, false, 1}},
      {T::EnemySoldier02, {S::Ranged, 3.5f, 9, 1.0f, 1, false, 1}},
      {T::EnemySoldier03, {S::Ranged, 3.6f, 9, 0.9f, 1, false, 1}},
      {T::EnemySoldier04, {S::Ranged, 3.6f, 9, 0.9f, 1, false, 1}},
      {T::EnemySoldier05, {S::Ranged, 3.7f, 10, 0.9f, 1, false, 1}},
      {T::EnemySniper01, {S::Ranged, 3.0f, 18, 2.5f, 1, false, 1}},
      {T::EnemySniper02, {S::Ranged, 3.0f, 20, 2.5f, 1, false, 1}},
      {T::EnemyGunner01, {S::Ranged, 3.0f, 10, 0.4f, 2, false, 1}},
      {T::EnemyGunner02, {S::Ranged, 3.0f, 10, 0.4f, 3, false, 1}},
      {T::EnemyRocketeer01, {S::Ranged, 3.0f, 14, 3.0f, 1, false, 1}},
      {T::EnemyGrenadier01, {S::Ranged, 3.2f, 12, 2.5f, 1, false, 1}},
      {T::EnemyShotgunner01, {S::Ranged, 3.8f, 5, 1.5f, 1, false, 1}},
      {T::EnemyOfficer01, {S::Ranged, 3.5f, 9, 0.8f, 1, false, 1}},
      {T::EnemyScout01, {S::Ranged, 5.0f, 8, 0.8f, 1, false, 1}},
      {T::EnemyBrute01, {S::Melee, 3.0f, 1.8f, 1.5f, 1, false, 1.3f}},
      {T::EnemyBrute02, {S::Melee, 3.0f, 1.8f, 1.5f, 1, false, 1.3f}},
      {T::EnemyKnifeman01, {S::Melee, 5.0f, 1.5f, 0.7f, 1, false, 1}},
      {T::EnemyFlamer01, {S::Laser, 3.2f, 5, 0.5f, 1, false, 1}},
      {T::EnemyRobot01, {S::Laser, 2.8f, 11, 1.0f, 1, true, 1.1f}},
      {T::EnemyRobot02, {S::Laser, 2.8f, 11, 1.0f, 1, true, 1.1f}},
      {T::EnemyMutant01, {S::Melee, 4.0f, 1.8f, 1.0f, 1, false, 1.1f}},
      {T::EnemyMutant02, {S::Melee, 4.2f, 1.8f, 1.0f, 1, false, 1.1f}},
      {T::EnemyAlien01, {S::Laser, 3.5f, 10, 1.0f, 1, false, 1}},
      {T::EnemyAlien02, {S::Laser, 3.5f, 10, 1.0f, 1, false, 1}},
      {T::EnemySkeleton01, {S::Melee, 3.5f, 1.6f, 1.0f, 1, true, 1}},
      {T::EnemySkeleton02, {S::Ranged, 3.5f, 10, 1.5f, 1, true, 1}},
      {T::EnemyKnight01, {S::Melee, 3.2f, 2.0f, 1.2f, 1, false, 1.1f}},
      {T::EnemyNinja01, {S::Melee, 5.5f, 1.6f, 0.6f, 1, false, 1}},
      {T::EnemyPirate01, {S::Ranged, 3.5f, 7, 1.5f, 1, false, 1}},
      {T::EnemyCowboy01, {S::Ranged, 3.8f, 9, 1.2f, 2, false, 1}},
      {T::EnemyGiant01, {S::Melee, 2.5f, 3.5f, 2.0f, 1, false, 2.5f}},
      // Allies
      {T::AllySoldier01, {S::Ranged, 3.5f, 9, 1.0f, 1, false, 1}},
      {T::AllySoldier02, {S::Ranged, 3.5f, 9, 1.0f, 1, false, 1}},
      {T::AllySoldier03, {S::Ranged, 3.6f, 9, 0.9f, 1, false, 1}},
      {T::AllySoldier04, {S::Ranged, 3.6f, 9, 0.9f, 1, false, 1}},
      {T::AllySoldier05, {S::Ranged, 3.7f, 10, 0.9f, 1, false, 1}},
      {T::AllySniper01, {S::Ranged, 3.0f, 18, 2.5f, 1, false, 1}},
      {T::AllySniper02, {S::Ranged, 3.0f, 20, 2.5f, 1, false, 1}},
      {T::AllyGunner01, {S::Ranged, 3.0f, 10, 0.4f, 2, false, 1}},
      {T::AllyGunner02, {S::Ranged, 3.0f, 10, 0.4f, 3, false, 1}},
      {T::AllyMedic01, {S::Ranged, 3.8f, 8, 1.2f, 1, false, 1}},
      {T::AllyEngineer01, {S::Ranged, 3.4f, 8, 1.0f, 1, false, 1}},
      {T::AllyRocketeer01, {S::Ranged, 3.0f, 14, 3.0f, 1, false, 1}},
      {T::AllyGrenadier01, {S::Ranged, 3.2f, 12, 2.5f, 1, false, 1}},
      {T::AllyShotgunner01, {S::Ranged, 3.8f, 5, 1.5f, 1, false, 1}},
      {T::AllyOfficer01, {S::Ranged, 3.5f, 9, 0.8f, 1, false, 1}},
      {T::AllyScout01, {S::Ranged, 5.0f, 8, 0.8f, 1, false, 1}},
      {T::AllyHeavy01, {S::Ranged, 2.6f, 10, 0.3f, 2, false, 1.2f}},
      {T::AllyHeavy02, {S::Ranged, 2.6f, 10, 0.3f, 3, false, 1.2f}},
      {T::AllyKnight01, {S::Melee, 3.2f, 2.0f, 1.2f, 1, false, 1.1f}},
      {T::AllyRobot01, {S::Laser, 2.8f, 11, 1.0f, 1, true, 1.1f}},
      {T::AllyRobot02, {S::Laser, 2.8f, 11, 1.0f, 1, true, 1.1f}},
      {T::AllyPolice01, {S::Ranged, 3.8f, 8, 0.9f, 1, false, 1}},
      {T::AllyNinja01, {S::Melee, 5.5f, 1.6f, 0.6f, 1, false, 1}},
      {T::AllyPirate01, {S::Ranged, 3.5f, 7, 1.5f, 1, false, 1}},
      {T::AllyAstronaut01, {S::Laser, 3.2f, 10, 1.0f, 1, false, 1}},
      {T::AllyFirefighter01, {S::Laser, 3.4f, 5, 0.5f, 1, false, 1}},
      {T::AllySwat01, {S::Ranged, 3.8f, 10, 0.6f, 1, false, 1}},
      {T::AllyH1, {S::Melee, 4.5f, 1.8f, 0.8f, 1, false, 1}},
      {T::AllyH2, {S::Ranged, 4.0f, 10, 0.8f, 2, false, 1}},
      {T::AllyH3, {S::Laser, 4.0f, 11, 1.0f, 1, false, 1}},
      {T::AllyH4, {S::Melee, 4.5f, 2.2f, 1.0f, 1, false, 1.2f}},
      {T::AllyH5, {S::Ranged, 4.2f, 16, 2.0f, 1, false, 1}},
      // Zombies: they bite and claw; the animals' zombies keep their animal's build
      {T::ZombieWalker01, {S::Melee, 2.2f, 1.6f, 1.2f, 1, false, 1}},
      {T::ZombieWalker02, {S::Melee, 2.2f, 1.6f, 1.2f, 1, false, 1}},
      {T::ZombieRunner01, {S::Melee, 5.0f, 1.6f, 0.8f, 1, false, 1}},
      {T::ZombieBrute01, {S::Melee, 2.0f, 2.2f, 1.8f, 1, false, 1.3f}},
      {T::ZombieCrawler01, {S::Melee, 1.8f, 1.4f, 1.0f, 1, false, 0.75f}},
      {T::PigZombie, {S::Melee, 3.0f, 1.4f, 1.0f, 1, false, 0.55f}},
      {T::GiraffeZombie, {S::Melee, 2.6f, 2.8f, 1.4f, 1, false, 2.2f}},
      {T::KangarooZombie, {S::Melee, 3.8f, 1.6f, 0.9f, 1, true, 0.95f}},
      {T::Parasite, {S::Melee, 6.0f, 1.0f, 1.0f, 1, false, 0.35f}},
  };
  return table;
}

}  // namespace

// Hands out a copy, so callers cannot alter the shared table. A type without a row is not an
// error: it gets the member defaults, a ranged fighter with speed 3.5, range 8, a one-second
// cooldown, one fire point, no shattering and scale 1. A new armed kind that is left out of the
// table therefore still works, but with those figures.
CharacterKind CharacterKindOf(SpawnItemType type) {
  auto it = Table().find(type);
  return it == Table().end() ? CharacterKind{} : it->second;
}
