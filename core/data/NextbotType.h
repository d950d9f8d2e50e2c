#pragma once
// The nextbots among the spawn item types, with the same numbers and labels, so a catalogue
// entry's SpawnItemType value is used directly as its NextbotType.
#include "core/data/SpawnItemType.h"
#include "engine/core/EnumTable.h"

#define PB_NEXTBOT_TYPES(X) \
  X(NextbotGrin01, 25) \
  X(NextbotScream01, 26) \
  X(NextbotStare01, 30) \
  X(CustomNextbot, 31) \
  X(NextbotSmirk01, 32) \
  X(NextbotFrown01, 33) \
  X(NextbotWink01, 34) \
  X(NextbotCry01, 35) \
  X(NextbotLaugh01, 36) \
  X(NextbotRage01, 37) \
  X(NextbotShock01, 38) \
  X(NextbotSleepy01, 39) \
  X(NextbotDrool01, 40) \
  X(NextbotSneer01, 41) \
  X(NextbotGasp01, 42) \
  X(NextbotPout01, 43) \
  X(NextbotGlare01, 44) \
  X(NextbotBlank01, 45) \
  X(NextbotTongue01, 46) \
  X(NextbotTeeth01, 47) \
  X(NextbotSkull01, 48) \
  X(NextbotClown01, 49) \
  X(NextbotGhost01, 50) \
  X(NextbotGrin02, 153) \
  X(NextbotScream02, 154) \
  X(NextbotStare02, 155) \
  X(NextbotRobot01, 182) \
  X(NextbotCat01, 183) \
  X(NextbotDog01, 184) \
  X(NextbotFrog01, 185) \
  X(NextbotOwl01, 186) \
  X(NextbotMoon01, 187) \
  X(NextbotSun01, 188) \
  X(NextbotPumpkin01, 189) \
  X(NextbotDoll01, 190) \
  X(NextbotMask01, 191) \
  X(NextbotSnowman01, 192) \
  X(NextbotCactus01, 198) \
  X(NextbotCamel01, 199) \
  X(NextbotScarecrow01, 200) \
  X(NextbotYeti01, 201) \
  X(NextbotPenguin01, 202) \
  X(NextbotSandstorm01, 203)
PB_ENUM(NextbotType, PB_NEXTBOT_TYPES)
static_assert(eng::EnumCount<NextbotType>() == 43);

// Every nextbot is the spawn item type with its number and label.
static_assert([] {
  for (const auto& n : eng::EnumEntries<NextbotType>())
    if (eng::EnumLabel(SpawnItemType(int(n.value))) != n.label) return false;
  return true;
}(), "NextbotType must match SpawnItemType value for value");

/// The spawn item type of a nextbot (always defined).
constexpr SpawnItemType ToSpawnItemType(NextbotType t) { return SpawnItemType(int(t)); }
/// The nextbot a spawn item type is, or nothing when it is not a nextbot.
constexpr std::optional<NextbotType> ToNextbotType(SpawnItemType t) {
  if (!eng::EnumIsDefined(NextbotType(int(t)))) return std::nullopt;
  return NextbotType(int(t));
}
