// Every entry of the Vehicles category, as a new player meets it on FlatGrass: placed, it
// settles on the ground as a dynamic body nobody targets; boarded with the Drive button, it
// moves under its own controls (pedals, the tank stick, the plane stick) and is left again.
#include <gtest/gtest.h>

#include "core/data/DataManager.h"
#include "engine/physics/Rigidbody.h"
#include "tests/vehicles/VehicleGame.h"

namespace {
class EveryKindTest : public VehicleGame {};

// The controls a player would use for each control set.
const char* DriveScript(VehicleType t) {
  switch (t) {
    case VehicleType::NormalCar: return "hold btnCarGas 2";
    case VehicleType::Tank: return "key W down\nwait 2\nkey W up";
    case VehicleType::Plane: return "key W down\nwait 1\nkey W up";
  }
  return "";
}
}  // namespace

TEST_F(EveryKindTest, EachKindSettlesBoardsMovesAndIsLeft) {
  ASSERT_NE(EnterMap(), nullptr);
  const SpawnItemMap* entries = DataManager::Ins()->SpawnItemData().GetSpawnItemMap(SpawnItemCategory::Vehicles);
  ASSERT_NE(entries, nullptr);
  ASSERT_EQ(entries->Size(), 13u);
  for (const SpawnItemType type : entries->Keys()) {
    SCOPED_TRACE(eng::EnumName(type));
    Body()->transform().SetPosition({0, 0.1f, -20});
    Frames(2);
    Vehicle* v = PlaceAhead(type, 7.f);
    ASSERT_NE(v, nullptr);
    Seconds(1.5f);
    auto* rb = v->GetComponent<eng::Rigidbody>();
    EXPECT_FALSE(rb->IsKinematic());
    EXPECT_EQ(v->Party(), CharacterParty::NonTarget);
    EXPECT_LT(glm::length(rb->Velocity()), 0.5f) << "settled";
    EXPECT_GT(v->transform().Up().y, 0.95f) << "upright";
    // Walk up to it and board.
    Run("key W down");
    for (int i = 0; i < 120 && !hud->btnDrive->gameObject()->ActiveSelf(); ++i) Frames(1);
    Run("key W up\nframes 3");
    Run(std::string("expect visible btnDrive == true\ntap btnDrive\nexpect vehicle == ") +
        std::string(eng::EnumName(type)));
    const eng::Vec3 start = v->transform().Position();
    Run(DriveScript(v->VehicleType()));
    const eng::Vec3 moved = v->transform().Position() - start;
    EXPECT_GT(glm::length(eng::Vec3(moved.x, 0, moved.z)), 2.f) << "moved by its controls";
    EXPECT_GT(v->transform().Up().y, 0.8f) << "still upright";
    Run("tap btnExit\nexpect vehicle == none\nframes 2");
    LevelManager::Ins()->ClearAll();
    Frames(2);
  }
}
