// Labels are what saved data stores, so every value needs one and each must parse back; the
// values that other data and events rely on are fixed.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/data/NextbotType.h"
#include "core/data/SpawnItemCategory.h"
#include "core/data/SpawnItemSpecialize.h"
#include "core/data/SpawnItemType.h"
#include "core/data/StringToEnum.h"
#include "core/types/BasePlayer.h"
#include "core/types/BaseSpeedControl.h"
#include "core/types/CharacterParty.h"
#include "core/types/IAttackable.h"
#include "core/types/IDriveable.h"
#include "core/types/IFrozenable.h"
#include "core/types/IInfectable.h"
#include "core/types/ISpawnable.h"
#include "core/types/IState.h"
#include "core/types/ISyringeTarget.h"
#include "core/types/ITargetable.h"
#include "core/types/ITransferable.h"
#include "core/types/SpeedState.h"
#include "core/types/SyringeType.h"
#include "core/types/VehicleType.h"
#include "core/types/WeaponType.h"
#include "core/upload/UploadedImageData.h"

namespace {

// Labels and numbers are checked from both ends: the round trip walks the entries an enum really
// has, and the fixed tables pin chosen numbers to labels, so renaming or renumbering one of those
// fails. In the round trip, two values sharing a label would fail, since one label parses to just
// one value. The nextbot test ties NextbotType to SpawnItemType by number and label, and the last
// test shows that parsing takes an exact label and refuses near misses.
template <class E>
void ExpectRoundTrips(const char* name) {
  SCOPED_TRACE(name);
  for (const auto& e : eng::EnumEntries<E>()) {
    EXPECT_FALSE(e.label.empty()) << int(e.value);
    auto parsed = Utilities::StringToTEnum<E>(e.label);
    // Guards the dereference below. A failure leaves this helper only, so the enums after it are
    // still checked.
    ASSERT_TRUE(parsed.has_value()) << e.label;
    EXPECT_EQ(*parsed, e.value) << e.label;
  }
}

// Checks the listed numbers and says nothing about values left out of the table. The number is
// cast to E and its label looked up: {6, "x5"} for SyringeType passes when value 6 has the label
// x5.
template <class E>
void ExpectFixed(const std::vector<std::pair<int, std::string>>& table, const char* name) {
  SCOPED_TRACE(name);
  for (const auto& [value, label] : table) EXPECT_EQ(eng::EnumLabel(E(value)), label) << value;
}

}  // namespace

TEST(EnumTables, EveryValueHasALabelThatParsesBack) {
  ExpectRoundTrips<SpawnItemCategory>("SpawnItemCategory");
  ExpectRoundTrips<SpawnItemType>("SpawnItemType");
  ExpectRoundTrips<NextbotType>("NextbotType");
  ExpectRoundTrips<SpawnItemSpecialize>("SpawnItemSpecialize");
  ExpectRoundTrips<WeaponType>("WeaponType");
  ExpectRoundTrips<SyringeType>("SyringeType");
  ExpectRoundTrips<CharacterParty>("CharacterParty");
  ExpectRoundTrips<VehicleType>("VehicleType");
  ExpectRoundTrips<SpeedState>("SpeedState");
}

TEST(EnumTables, FixedValues) {
  // These numbers are also the tab order: the catalogue test expects the key at position i to be
  // SpawnItemCategory(i).
  ExpectFixed<SpawnItemCategory>({{0, "Nextbots"}, {1, "Enemies"}, {2, "Allies"}, {3, "Vehicles"}, {4, "Buildings"},
                                  {5, "Syringes"}, {6, "Modes"}, {7, "Zombies"}, {8, "Animals"}, {9, "Bombs"}},
                                 "SpawnItemCategory");
  ExpectFixed<SpawnItemSpecialize>({{0, "Spawnable"}, {1, "ToolGun"}, {2, "FlameThrower"}, {3, "WaterGun"},
                                    {4, "Nextbot"}, {5, "PortalGun"}, {6, "ImageUpload"}, {7, "None"},
                                    {8, "BalloonGun"}, {9, "WormThumper"}},
                                   "SpawnItemSpecialize");
  // The ten values run parallel to spawn item types 12 to 21, with the same labels: Glue is 8 here
  // and 20 there.
  ExpectFixed<SyringeType>({{0, "ScaleMax"}, {1, "ScaleMin"}, {2, "Virus"}, {3, "Death"}, {4, "Resurrection"},
                            {5, "Immortality"}, {6, "x5"}, {7, "Remover"}, {8, "Glue"}, {9, "Zombie"}},
                           "SyringeType");
  // The catalogue test treats 0 to 17 as firearms, so a weapon inserted among them would push
  // Sniper03 out of that range.
  ExpectFixed<WeaponType>({{0, "AR01"},       {1, "AR02"},       {2, "AR03"},       {3, "GL01"},
                           {4, "Handgun01"},  {5, "Handgun02"},  {6, "Handgun03"},  {7, "Handgun04"},
                           {8, "RL01"},       {9, "Shotgun01"},  {10, "SMG01"},     {11, "SMG02"},
                           {12, "SMG03"},     {13, "SMG04"},     {14, "SMG05"},     {15, "Sniper01"},
                           {16, "Sniper02"},  {17, "Sniper03"},  {18, "SpawnGun"},  {19, "Stinger"},
                           {20, "ToolGun"},   {21, "FlameThrower"}, {22, "WaterGun"}, {23, "PortalGun"},
                           {24, "Crowbar"},   {25, "BalloonGun"}, {26, "WormThumper"}, {27, "IceGun"}},
                          "WeaponType");
  ExpectFixed<CharacterParty>({{0, "Ally"}, {1, "Enemy"}, {2, "Neutral"}, {3, "NonTarget"}}, "CharacterParty");
  ExpectFixed<VehicleType>({{0, "NormalCar"}, {1, "Tank"}, {2, "Plane"}}, "VehicleType");
  ExpectFixed<SpeedState>({{0, "Wander"}, {1, "Chase"}, {2, "Hunt"}}, "SpeedState");

  // A selection, not the full enum: numbers such as 1 and 3 are left out and are covered by the
  // range check at the end.
  std::vector<std::pair<int, std::string>> items = {
      {2, "CarTruck"},        {4, "T72"},          {5, "Barrel"},          {6, "Pig"},
      {7, "PigZombie"},       {8, "Giraffe"},      {9, "GiraffeZombie"},   {10, "Kangaroo"},
      {11, "KangarooZombie"}, {12, "ScaleMax"},    {13, "ScaleMin"},       {14, "Virus"},
      {15, "Death"},          {16, "Resurrection"}, {17, "Immortality"},   {18, "x5"},
      {19, "Remover"},        {20, "Glue"},        {21, "Zombie"},         {22, "Plane"},
      {23, "FlameThrower"},   {24, "WaterGun"},    {27, "Cauldron"},       {28, "PortalGun"},
      {29, "ImageUpload"},    {31, "CustomNextbot"}, {51, "BaseStairs"},   {94, "Buggy"},
      {95, "VehicleHelicopter"}, {97, "AirBoard"}, {98, "BoxingRing"},     {99, "Motorbike"},
      {100, "PlatformCar"},   {101, "PlatformPlane"}, {102, "PlatformThreeWheel"}, {103, "PlatformTrack1"},
      {104, "PlatformTrack2"}, {145, "Tomahawk"},  {146, "AIM120"},        {147, "Mortar"},
      {148, "CatUxo"},        {149, "GBU12"},      {150, "Bomb9m79k"},     {151, "TsarBomb"},
      {152, "BalloonGun"},    {176, "AllyH2"},     {177, "AllyH1"},        {178, "AllyH3"},
      {179, "AllyH4"},        {180, "AllyH5"},     {181, "Parasite"},      {193, "DesertBuggy"},
      {194, "WormThumper"},   {195, "MonsterTruck"}, {196, "DesertTank"},  {197, "RidingWorm"}};
  // Position gives the number here, so the order matters: BaseWall is 105 and TvRack, the
  // fortieth, is 105 + 39 = 144, just before Tomahawk at 145.
  const char* pieces[] = {"BaseWall", "BalconyRailing", "BasePillar", "BaseStairsBig", "BaseWallDoor",
                          "BlockPillar", "BaseFloor", "GlassDoorDouble", "MetalFence", "SkylightSideRoof",
                          "WallWindowGrid", "BaseWallWindowLow", "BaseWindow", "Tree", "CafeTableLarge",
                          "CafeTurf", "ClothesShelfLarge", "Dumpster", "ShopChair", "ShopDesk",
                          "StreetLight", "StreetLightDouble", "Pallets", "BackingLong", "ArmChair",
                          "Bed", "Chair1", "Chair2", "Clothes", "Kitchen1",
                          "Kitchen2", "Kitchen3", "Rack", "Shower", "Sofa",
                          "Table1", "Table2", "Toilet", "Tv", "TvRack"};
  for (int i = 0; i < 40; ++i) items.emplace_back(105 + i, pieces[i]);
  ExpectFixed<SpawnItemType>(items, "SpawnItemType");
  // No gaps are allowed from 0 to 204. That is 205 values, the same count the authored catalogue
  // must hold.
  for (int v = 0; v <= 204; ++v) EXPECT_TRUE(eng::EnumIsDefined(SpawnItemType(v))) << v;
}

TEST(EnumTables, NextbotsAreExactlyTheNextbotSpawnItemTypes) {
  // Five single values and three ranges of 21, 11 and 6 make 43 nextbots.
  std::set<int> expected = {25, 26, 153, 154, 155};
  for (int v = 30; v <= 50; ++v) expected.insert(v);
  for (int v = 182; v <= 192; ++v) expected.insert(v);
  for (int v = 198; v <= 203; ++v) expected.insert(v);
  std::set<int> actual;
  for (const auto& e : eng::EnumEntries<NextbotType>()) {
    actual.insert(int(e.value));
    EXPECT_EQ(eng::EnumLabel(ToSpawnItemType(e.value)), e.label);
  }
  // Comparing whole sets catches an extra nextbot as well as a missing one.
  EXPECT_EQ(actual, expected);
  EXPECT_EQ(eng::EnumLabel(NextbotType(31)), "CustomNextbot");
  EXPECT_EQ(ToNextbotType(SpawnItemType::CustomNextbot), NextbotType::CustomNextbot);
  EXPECT_FALSE(ToNextbotType(SpawnItemType::Pig).has_value());
  // Entry 1 is listed in the catalogue's Nextbots tab and still has no NextbotType, so the tab
  // alone does not make a kind convertible.
  EXPECT_FALSE(ToNextbotType(SpawnItemType(1)).has_value());
}

TEST(EnumTables, StringToTEnumTakesExactLabelsOnly) {
  EXPECT_EQ(Utilities::StringToTEnum<SpawnItemType>("Pig"), SpawnItemType::Pig);
  // x5 is also a SpawnItemType label (18); the template argument decides that it means syringe 6
  // here.
  EXPECT_EQ(Utilities::StringToTEnum<SyringeType>("x5"), SyringeType::x5);
  // Case and surrounding spaces count, and "6" is refused although it is Pig's number.
  for (const char* bad : {"pig", "PIG", " Pig", "Pig ", "", "6", "Unicorn"})
    EXPECT_FALSE(Utilities::StringToTEnum<SpawnItemType>(bad).has_value()) << '"' << bad << '"';
}
