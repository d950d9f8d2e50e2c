/*
 * Defines the enum of placeable kinds from one macro list and has the compiler check its
 * numbering. PB_ENUM turns the list into the enum and the table of values and labels that the
 * checks below walk through. Other code relies on the numbers as well as the labels: NextbotType
 * converts to and from this enum by a plain cast, the syringes are found at 12 plus their
 * SyringeType value, and SpawnItemData takes value 1 as the spawn gun's first item. Renumbering a
 * row therefore breaks more than this list.
 */
#pragma once
// Every placeable kind, one value each. Saved data (presets, character figures) names a kind by
// its label, so labels and values are fixed once chosen; new kinds take new values.
#include "core/types/SyringeType.h"
#include "engine/core/EnumTable.h"

// A new kind takes the next free value, 205, and both checks below must move with it: the count to
// 206 and the upper limit to 205. A new nextbot also needs a row with the same label and number in
// PB_NEXTBOT_TYPES, and the count there raised. The check beside that list runs over NextbotType
// only, so a nextbot entered just here still compiles, but ToNextbotType returns nothing for it.
// Notes between rows must be block comments, because the backslashes join the lines and a line
// comment would swallow every row after it.
#define PB_SPAWN_ITEM_TYPES(X) \
  X(MonsterStalker, 0)      /* monsters of the nextbot tab */ \
  X(MonsterBrute, 1) \
  X(CarTruck, 2)            /* vehicles */ \
  X(VehicleJeep, 3) \
  X(T72, 4) \
  X(Barrel, 5)              /* explosive barrel */ \
  X(Pig, 6)                 /* animals and their zombies */ \
  X(PigZombie, 7) \
  X(Giraffe, 8) \
  X(GiraffeZombie, 9) \
  X(Kangaroo, 10) \
  X(KangarooZombie, 11) \
  X(ScaleMax, 12)           /* syringes, in SyringeType order */ \
  X(ScaleMin, 13) \
  X(Virus, 14) \
  X(Death, 15) \
  X(Resurrection, 16) \
  X(Immortality, 17) \
  X(x5, 18) \
  X(Remover, 19) \
  X(Glue, 20) \
  X(Zombie, 21) \
  X(Plane, 22)              /* vehicle */ \
  X(FlameThrower, 23)       /* special guns */ \
  X(WaterGun, 24) \
  X(NextbotGrin01, 25)      /* nextbots */ \
  X(NextbotScream01, 26) \
  X(Cauldron, 27)           /* trap, special gun */ \
  X(PortalGun, 28) \
  X(ImageUpload, 29)        /* opens the uploaded-pictures screen */ \
  X(NextbotStare01, 30)     /* nextbot */ \
  X(CustomNextbot, 31)      /* nextbot wearing an uploaded picture */ \
  X(NextbotSmirk01, 32)     /* nextbots */ \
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
  X(BaseStairs, 51)         /* building piece */ \
  X(EnemySoldier01, 52)     /* enemies */ \
  X(EnemySoldier02, 53) \
  X(EnemySoldier03, 54) \
  X(EnemySoldier04, 55) \
  X(EnemySoldier05, 56) \
  X(EnemySniper01, 57) \
  X(EnemySniper02, 58) \
  X(EnemyGunner01, 59) \
  X(EnemyGunner02, 60) \
  X(EnemyRocketeer01, 61) \
  X(EnemyGrenadier01, 62) \
  X(EnemyShotgunner01, 63) \
  X(EnemyOfficer01, 64) \
  X(EnemyScout01, 65) \
  X(EnemyBrute01, 66) \
  X(EnemyBrute02, 67) \
  X(EnemyKnifeman01, 68) \
  X(EnemyFlamer01, 69) \
  X(EnemyRobot01, 70) \
  X(EnemyRobot02, 71) \
  X(AllySoldier01, 72)      /* allies */ \
  X(AllySoldier02, 73) \
  X(AllySoldier03, 74) \
  X(AllySoldier04, 75) \
  X(AllySoldier05, 76) \
  X(AllySniper01, 77) \
  X(AllySniper02, 78) \
  X(AllyGunner01, 79) \
  X(AllyGunner02, 80) \
  X(AllyMedic01, 81) \
  X(AllyEngineer01, 82) \
  X(AllyRocketeer01, 83) \
  X(AllyGrenadier01, 84) \
  X(AllyShotgunner01, 85) \
  X(AllyOfficer01, 86) \
  X(AllyScout01, 87) \
  X(AllyHeavy01, 88) \
  X(AllyHeavy02, 89) \
  X(AllyKnight01, 90) \
  X(AllyRobot01, 91) \
  X(AllyRobot02, 92) \
  X(AllyPolice01, 93) \
  X(Buggy, 94)              /* vehicles */ \
  X(VehicleHelicopter, 95) \
  X(VehicleSportsCar, 96) \
  X(AirBoard, 97) \
  X(BoxingRing, 98)         /* mode pieces */ \
  X(Motorbike, 99) \
  X(PlatformCar, 100) \
  X(PlatformPlane, 101) \
  X(PlatformThreeWheel, 102) \
  X(PlatformTrack1, 103) \
  X(PlatformTrack2, 104) \
  X(BaseWall, 105)          /* building pieces and furniture */ \
  X(BalconyRailing, 106) \
  X(BasePillar, 107) \
  X(BaseStairsBig, 108) \
  X(BaseWallDoor, 109) \
  X(BlockPillar, 110) \
  X(BaseFloor, 111) \
  X(GlassDoorDouble, 112) \
  X(MetalFence, 113) \
  X(SkylightSideRoof, 114) \
  X(WallWindowGrid, 115) \
  X(BaseWallWindowLow, 116) \
  X(BaseWindow, 117) \
  X(Tree, 118) \
  X(CafeTableLarge, 119) \
  X(CafeTurf, 120) \
  X(ClothesShelfLarge, 121) \
  X(Dumpster, 122) \
  X(ShopChair, 123) \
  X(ShopDesk, 124) \
  X(StreetLight, 125) \
  X(StreetLightDouble, 126) \
  X(Pallets, 127) \
  X(BackingLong, 128) \
  X(ArmChair, 129) \
  X(Bed, 130) \
  X(Chair1, 131) \
  X(Chair2, 132) \
  X(Clothes, 133) \
  X(Kitchen1, 134) \
  X(Kitchen2, 135) \
  X(Kitchen3, 136) \
  X(Rack, 137) \
  X(Shower, 138) \
  X(Sofa, 139) \
  X(Table1, 140) \
  X(Table2, 141) \
  X(Toilet, 142) \
  X(Tv, 143) \
  X(TvRack, 144) \
  X(Tomahawk, 145)          /* bombs */ \
  X(AIM120, 146) \
  X(Mortar, 147) \
  X(CatUxo, 148) \
  X(GBU12, 149) \
  X(Bomb9m79k, 150) \
  X(TsarBomb, 151) \
  X(BalloonGun, 152)        /* special gun */ \
  X(NextbotGrin02, 153)     /* nextbots */ \
  X(NextbotScream02, 154) \
  X(NextbotStare02, 155) \
  X(ZombieWalker01, 156)    /* zombies */ \
  X(ZombieWalker02, 157) \
  X(ZombieRunner01, 158) \
  X(ZombieBrute01, 159) \
  X(ZombieCrawler01, 160) \
  X(EnemyMutant01, 161)     /* enemies */ \
  X(EnemyMutant02, 162) \
  X(EnemyAlien01, 163) \
  X(EnemyAlien02, 164) \
  X(EnemySkeleton01, 165) \
  X(EnemySkeleton02, 166) \
  X(EnemyKnight01, 167) \
  X(EnemyNinja01, 168) \
  X(EnemyPirate01, 169) \
  X(EnemyCowboy01, 170) \
  X(AllyNinja01, 171)       /* allies */ \
  X(AllyPirate01, 172) \
  X(AllyAstronaut01, 173) \
  X(AllyFirefighter01, 174) \
  X(AllySwat01, 175) \
  X(AllyH2, 176) \
  X(AllyH1, 177) \
  X(AllyH3, 178) \
  X(AllyH4, 179) \
  X(AllyH5, 180) \
  X(Parasite, 181)          /* zombie parasite */ \
  X(NextbotRobot01, 182)    /* nextbots */ \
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
  X(DesertBuggy, 193)       /* vehicles and mode items */ \
  X(WormThumper, 194) \
  X(MonsterTruck, 195) \
  X(DesertTank, 196) \
  X(RidingWorm, 197) \
  X(NextbotCactus01, 198)   /* nextbots */ \
  X(NextbotCamel01, 199) \
  X(NextbotScarecrow01, 200) \
  X(NextbotYeti01, 201) \
  X(NextbotPenguin01, 202) \
  X(NextbotSandstorm01, 203) \
  X(EnemyGiant01, 204)      /* enemy */
// The labels come from the first macro argument, so renaming a row also changes the text that
// catalogue keys and saved rows must match.
PB_ENUM(SpawnItemType, PB_SPAWN_ITEM_TYPES)

// 205 unique values, all within 0-204: the values are exactly 0 to 204.
static_assert(eng::EnumCount<SpawnItemType>() == 205);
// The count alone would not show a gap: dropping 204 and using 205 still makes 205 entries. With
// the range limited to 0 to 204 as well, 205 different values have to fill every place.
static_assert([] {
  for (const auto& e : eng::EnumEntries<SpawnItemType>())
    if (int(e.value) < 0 || int(e.value) > 204) return false;
  return true;
}(), "SpawnItemType values must be 0 to 204");

// The syringe entries 12-21 carry the SyringeType labels, in SyringeType order.
static_assert([] {
  // Adds 12 to each SyringeType value and compares labels: value 3 must be labelled Death, because
  // 12 + 3 = 15. An eleventh syringe with value 10 would land on 22, which is Plane, and stop the
  // build, so the block from 12 to 21 has no room to grow in place.
  for (const auto& s : eng::EnumEntries<SyringeType>())
    if (eng::EnumLabel(SpawnItemType(12 + int(s.value))) != s.label) return false;
  return true;
}(), "SpawnItemType 12-21 must be the SyringeType labels");
