// The spawn step: placing on Ground only, registry and battle bookkeeping, the beam.
#include "SpawnWorld.h"
#include "characters/CharacterSetup.h"
#include "characters/ShooterCharacter.h"
#include "engine/core/Template.h"
#include "sandbox/SpawnTemplates.h"
#include "sandbox/spawn/InitialSpawnItem.h"
#include "sandbox/spawn/LaserGun.h"
#include "sandbox/spawn/SpawnStep.h"

namespace {

// Tests the spawn step, which casts from the camera, shows the beam on a hit, and places the
// requested template only where the hit is on Ground. A placed enemy is entered in the level
// registry and counted by the battle; a refusal returns its reason and leaves both untouched.
// SoldierTemplate registers the enemy to place, Request wraps it, and MakeBeam builds the laser
// that SpawnStep fires. The camera has to be aimed before the step is called, since the step reads
// the view at once.
const eng::Template& SoldierTemplate() {
  eng::Templates::Add("TestSpawnSoldier", [](eng::GameObject& root, const eng::Template&) {
    SetupArmedCharacter(root, SpawnItemCategory::Enemies, SpawnItemType::EnemySoldier01, CharacterParty::Enemy);
  });
  return *eng::Templates::Find("TestSpawnSoldier");
}

}  // namespace

class SpawnStepTest : public SpawnWorld {
 protected:
  LaserGun* MakeBeam() {
    eng::GameObject* gun = S().CreateGameObject("SpawnGun");
    eng::GameObject* beamGo = S().CreateGameObject("Beam", &gun->transform());
    beamGo->AddComponent<eng::LineRenderer>();
    S().BeginConstruction();
    auto* beam = beamGo->AddComponent<LaserRenderer>();
    auto* laser = gun->AddComponent<LaserGun>();
    laser->beam = beam;
    // The beam's own object also serves as the fire point, so the laser has both of the references
    // it needs without a weapon model.
    laser->firePoint = beamGo;
    S().EndConstruction();
    return laser;
  }
  SpawnRequest Request() {
    SpawnRequest r;
    r.spawnItemTemplate = &SoldierTemplate();
    return r;
  }
};

TEST_F(SpawnStepTest, PlacesOnGroundUnderTheCrosshairRegistersAndStaysInEditor) {
  LaserGun* beam = MakeBeam();
  Aim({0, 0, 0});
  SpawnResult r = SpawnStep(Cam(), Request(), beam);
  ASSERT_TRUE(r.Placed());
  eng::Vec3 at = r.placed->transform().Position();
  EXPECT_NEAR(at.x, 0, 0.05f);
  EXPECT_NEAR(at.y, 0, 0.05f);
  EXPECT_NEAR(at.z, 0, 0.05f);
  auto* c = r.placed->GetComponent<ShooterCharacter>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->currentHp, c->Hp()) << "placed in Editor: full hit points before the battle";
  EXPECT_EQ(BattleManager::Ins()->EnemyCount(), 1);
  ASSERT_EQ(Registry().SpawnedObjects().size(), 1u);
  EXPECT_TRUE(GameManager::IsState(GameState::Editor));
  EXPECT_TRUE(beam->IsFiring());
  // Twice the beam's 0.1 s, so the stop is well past.
  Seconds(0.2f);
  EXPECT_FALSE(beam->IsFiring()) << "the beam ends 0.1 s after the shot";
}

TEST_F(SpawnStepTest, RefusesWithoutGroundTemplateOrHit) {
  LaserGun* beam = MakeBeam();
  // A wall in front of the camera, on another layer.
  eng::GameObject* wall = S().CreateGameObject("Wall");
  wall->SetLayer(wall_);
  // The box spans heights 0 to 3 with its near face at z = -5.15, so the level ray at 1.6 meets it
  // before any ground.
  wall->AddComponent<eng::BoxCollider>(eng::Vec3(0, 1.5f, -5), eng::Vec3(4, 3, 0.3f));
  Frames(1);
  Aim({0, 1.6f, 0});
  SpawnResult r = SpawnStep(Cam(), Request(), beam);
  EXPECT_EQ(r.outcome, SpawnOutcome::NotGround);
  EXPECT_TRUE(beam->IsFiring()) << "a hit on anything shows the beam";
  // Stopped by hand, so that the next IsFiring check can be true only through the next shot.
  beam->StopLaser();

  // Removed at once and not at the end of a frame, because the next shot follows without a frame
  // in between.
  S().DestroyImmediate(wall);
  Aim({0, 0, 0});
  SpawnRequest none = Request();
  none.spawnItemTemplate = nullptr;
  EXPECT_EQ(SpawnStep(Cam(), none, beam).outcome, SpawnOutcome::NoTemplate);
  // The ground was hit, so the beam shows even though there was nothing to place.
  EXPECT_TRUE(beam->IsFiring());
  beam->StopLaser();

  Aim({0, 20, 0});  // the sky
  EXPECT_EQ(SpawnStep(Cam(), Request(), beam).outcome, SpawnOutcome::NoHit);
  EXPECT_FALSE(beam->IsFiring()) << "no hit, no beam";
  // Checked once at the end, this covers all three refusals above.
  EXPECT_TRUE(Registry().SpawnedObjects().empty());
  EXPECT_EQ(BattleManager::Ins()->EnemyCount(), 0);
}

TEST_F(SpawnStepTest, PlacedDuringGameplayIsInitialised) {
  GameManager::ChangeState(GameState::Gameplay);
  Aim({0, 0, 0});
  // The beam is optional: a null one still lets the step place the object.
  SpawnResult r = SpawnStep(Cam(), Request(), nullptr);
  ASSERT_TRUE(r.Placed());
  auto* c = r.placed->GetComponent<ShooterCharacter>();
  EXPECT_EQ(c->currentHp, c->Hp());
}

TEST_F(SpawnStepTest, TwoShotsWithinTheBeamTimeShowOneBeamEndingAfterTheFirst) {
  LaserGun* beam = MakeBeam();
  Aim({0, 0, 0});
  beam->Fire();
  Seconds(0.06f);
  beam->Fire();
  // The first shot's stop is due at 0.10 s and the second's at 0.16 s. At 0.12 s the beam is
  // already off, so a second shot does not extend it.
  Seconds(0.06f);
  EXPECT_FALSE(beam->IsFiring()) << "the first stop still ends the beam";
}

TEST_F(SpawnStepTest, InitialItemIsCatalogueEntryOne) {
  auto& posted = Record(EventID::OnChangeSpawnItem);
  const SpawnItemStat* one = DataManager::Ins()->SpawnItemData().GetSpawnItemStat(SpawnItemType(1));
  ASSERT_NE(one, nullptr);
  // The templates are registered before the initial item is posted, because the item posted is one
  // of them.
  RegisterSpawnTemplates();
  const eng::Template* tpl = PostInitialSpawnItem();
  ASSERT_NE(tpl, nullptr);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(std::any_cast<const eng::Template*>(posted[0]), one->Template());
}
