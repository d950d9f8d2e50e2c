// Weapon handling: the inventory of all 28 kinds, equip through the holster sequence ended by
// the arms' animation events, fire and reload flags, and the two mends.
#include <any>
#include <set>
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "tests/player/PlayerTestScene.h"

using CharacterTest = PlayerTestScene;
using eng::ActionPhase;

namespace {
// Sends a whole press and release with no frame between, so the trigger is not left held and an
// automatic weapon would not go on firing.
void Tap(Character& c, void (Character::*fn)(ActionPhase)) {
  (c.*fn)(ActionPhase::Started);
  (c.*fn)(ActionPhase::Performed);
  (c.*fn)(ActionPhase::Canceled);
}
}  // namespace

// A count of 28 together with 28 different types in the set means that each type is there exactly
// once.
TEST_F(CharacterTest, InventoryHoldsAll28TypesAndStartsWithTheSpawnGun) {
  ASSERT_EQ(inventory->Count(), 28);
  std::set<WeaponType> types;
  for (int i = 0; i < inventory->Count(); ++i) types.insert(inventory->At(i)->GetWeaponType());
  EXPECT_EQ(types.size(), 28u);
  ASSERT_NE(character->GetEquippedWeapon(), nullptr);
  EXPECT_EQ(character->GetEquippedWeapon()->GetWeaponType(), WeaponType::SpawnGun);
  int active = 0;
  // ActiveSelf adds 0 or 1, so the sum is the number of weapons shown.
  for (int i = 0; i < inventory->Count(); ++i) active += inventory->At(i)->gameObject()->ActiveSelf();
  EXPECT_EQ(active, 1) << "only the equipped weapon is shown";
  // Holds because the spawn gun's place in the inventory equals its enum value and it is not the
  // last one, where the next index would wrap to 0.
  EXPECT_EQ(inventory->GetNextIndex(), int(WeaponType::SpawnGun) + 1);
}

// A change runs in two parts: the post starts the holster at once, and the new weapon is equipped
// only when the animation has ended. Until then the old weapon stays equipped and another change
// is refused.
TEST_F(CharacterTest, ChangeWeaponHolstersThenEquipsWhenTheAnimationEnds) {
  auto& bullets = Record(EventID::UpdateMainGunBullet);
  auto& melee = Record(EventID::SetMelee);
  Frames(2);
  EventDispatcher::Ins()->Post<EventID::OnChangeWeapon>(WeaponType::Handgun01);
  EXPECT_TRUE(character->IsHolstering());
  EXPECT_FALSE(character->CanChangeWeapon());
  EXPECT_EQ(character->GetEquippedWeapon()->GetWeaponType(), WeaponType::SpawnGun) << "not before the holster ends";
  SettleEquip();
  EXPECT_FALSE(character->IsHolstering());
  EXPECT_FALSE(character->IsHolstered());
  EXPECT_EQ(character->GetEquippedWeapon()->GetWeaponType(), WeaponType::Handgun01);
  ASSERT_FALSE(bullets.empty());
  // The bullet count is posted as text. The last payload is the one that matters, as earlier ones
  // may belong to other steps of the change.
  EXPECT_EQ(std::any_cast<std::string>(bullets.back()), std::to_string(character->GetEquippedWeapon()->magazineSize));
  // The crowbar is a main gun that shows the melee button.
  EventDispatcher::Ins()->Post<EventID::OnChangeWeapon>(WeaponType::Crowbar);
  SettleEquip();
  EXPECT_EQ(character->GetEquippedWeapon()->GetWeaponType(), WeaponType::Crowbar);
  if (!melee.empty()) {
    EXPECT_TRUE(std::any_cast<bool>(melee.back()));
  }
}

// A request for a type that the inventory lacks must stop before the holster starts. Otherwise the
// old weapon would be put away with nothing to equip after it.
TEST_F(CharacterTest, MissingWeaponTypeIsRefused) {
  Frames(2);
  scene.DestroyImmediate(inventory->GetWeapon(WeaponType::IceGun)->gameObject());
  // The inventory is built again after the weapon is destroyed, so that its list no longer holds
  // the dead weapon and the lookup gives -1.
  inventory->Init(int(WeaponType::SpawnGun));
  ASSERT_EQ(inventory->GetWeaponIndex(WeaponType::IceGun), -1);
  EventDispatcher::Ins()->Post<EventID::OnChangeWeapon>(WeaponType::IceGun);
  EXPECT_FALSE(character->IsHolstering()) << "no holster for a weapon that is not there";
  EXPECT_TRUE(eng::Log::Contains("weapon IceGun is not in the inventory"));
  Frames(30);
  EXPECT_TRUE(character->CanChangeWeapon());
}

// The end of a holster is signalled by an animation event. Switching the body off in the middle
// means that event may not come, and a flag left set would refuse every later change. The 60
// frames give a late event the time to arrive while the body is off.
TEST_F(CharacterTest, DeathDuringTheHolsterDoesNotLockWeaponChanges) {
  Frames(2);
  EventDispatcher::Ins()->Post<EventID::OnChangeWeapon>(WeaponType::AR01);
  ASSERT_TRUE(character->IsHolstering());
  body->SetActive(false);  // the death camera takes over mid-holster
  Frames(60);
  body->SetActive(true);  // revive
  EXPECT_TRUE(character->CanChangeWeapon());
  EventDispatcher::Ins()->Post<EventID::OnChangeWeapon>(WeaponType::Stinger);
  SettleEquip();
  EXPECT_EQ(character->GetEquippedWeapon()->GetWeaponType(), WeaponType::Stinger);
}

// Follows the magazine through single shots and a reload: full, one less, still one less for a tap
// that comes too early, two less, then full again. While reloading, both firing and changing
// weapon are refused.
TEST_F(CharacterTest, FiringSpendsRoundsAndReloadEndsWithTheAnimation) {
  Frames(2);
  EventDispatcher::Ins()->Post<EventID::OnChangeWeapon>(WeaponType::Handgun02);
  SettleEquip();
  Weapon* w = character->GetEquippedWeapon();
  ASSERT_EQ(w->GetWeaponType(), WeaponType::Handgun02);
  const int full = w->magazineSize;
  ASSERT_EQ(w->ammunitionCurrent, full);
  Tap(*character, &Character::OnTryFire);
  EXPECT_EQ(w->ammunitionCurrent, full - 1);
  Tap(*character, &Character::OnTryFire);  // faster than 60 / rate s: nothing
  EXPECT_EQ(w->ammunitionCurrent, full - 1);
  // Waits out the gap between shots; at 600 rounds a minute it would be 60 / 600 = 0.1 s. The
  // extra 0.05 s is three frames and covers the rounding to whole frames.
  Seconds(60.f / w->GetRateOfFire() + 0.05f);
  Tap(*character, &Character::OnTryFire);
  EXPECT_EQ(w->ammunitionCurrent, full - 2);
  // Two rounds are missing by now, so the refill at the end can be seen.
  character->OnTryPlayReload(ActionPhase::Performed);
  EXPECT_TRUE(character->IsReloading());
  EXPECT_FALSE(character->CanPlayAnimationFire());
  EXPECT_FALSE(character->CanChangeWeapon());
  // Stops after 300 frames, or 5 s, so a reload that never ends fails the check below and does not
  // hang the test.
  for (int i = 0; i < 300 && character->IsReloading(); ++i) Frames(1);
  EXPECT_FALSE(character->IsReloading()) << "OnAnimationEndedReload clears it";
  EXPECT_EQ(w->ammunitionCurrent, w->magazineSize) << "OnAmmunitionFill refilled it";
}

// A claim does one of two things. For the held weapon it starts a reload and keeps the same object
// equipped; for another one it goes through the equip sequence. The revive event comes while the
// reload is still running, so the flag must be cleared by the event and not by the animation's
// end.
TEST_F(CharacterTest, ReviveClearsReloadingAndClaimOfTheHeldWeaponReloads) {
  Frames(2);
  EventDispatcher::Ins()->Post<EventID::OnChangeWeapon>(WeaponType::SMG01);
  SettleEquip();
  Weapon* w = character->GetEquippedWeapon();
  w->ammunitionCurrent = 5;
  EventDispatcher::Ins()->Post<EventID::OnClaimWeapon>(WeaponType::SMG01);
  EXPECT_TRUE(character->IsReloading()) << "a pickup of the held weapon reloads it";
  EXPECT_EQ(character->GetEquippedWeapon(), w);
  EventDispatcher::Ins()->Post<EventID::OnPlayerReviveAds>(GameMode::Sandbox);
  EXPECT_FALSE(character->IsReloading());
  // A pickup of another weapon equips it with a full magazine.
  inventory->GetWeapon(WeaponType::AR02)->ammunitionCurrent = 0;
  // The magazine was emptied just before, so the full count below can only come from the claim.
  EventDispatcher::Ins()->Post<EventID::OnClaimWeapon>(WeaponType::AR02);
  SettleEquip();
  EXPECT_EQ(character->GetEquippedWeapon()->GetWeaponType(), WeaponType::AR02);
  EXPECT_EQ(character->GetEquippedWeapon()->ammunitionCurrent, character->GetEquippedWeapon()->magazineSize);
}

// Holds the trigger through the last round. At 600 rounds a minute, two rounds are gone after
// about 0.2 s, and the rest of the 0.5 s is spent holding an empty weapon.
TEST_F(CharacterTest, EmptyAutomaticFiresNothingWhileHeldAndRKeyRefills) {
  Frames(2);
  EventDispatcher::Ins()->Post<EventID::OnChangeWeapon>(WeaponType::AR03);
  SettleEquip();
  Weapon* w = character->GetEquippedWeapon();
  w->ammunitionCurrent = 2;
  character->OnTryFire(ActionPhase::Started);
  character->OnTryFire(ActionPhase::Performed);
  Seconds(0.5f);  // 600 rpm: both rounds go, then nothing
  EXPECT_EQ(w->ammunitionCurrent, 0);
  EXPECT_EQ(character->GetShotsFired(), 0) << "holding an empty automatic resets the count each frame";
  // Let go before the refill: a trigger still held could spend a new round before the count is
  // checked.
  character->OnTryFire(ActionPhase::Canceled);
  eng::Input::InjectKey("R", true);
  Frames(1);
  eng::Input::InjectKey("R", false);
  // One frame is enough: this refill does not wait for the reload animation, unlike the one
  // through OnTryPlayReload.
  EXPECT_EQ(w->ammunitionCurrent, w->magazineSize);
}

// Goes through the whole inventory, including the weapons that are not shown, so a kind without a
// model is found without equipping it.
TEST_F(CharacterTest, EveryWeaponShowsAModelOnTheWeaponCamerasLayer) {
  const int fpLayer = eng::Layers::NameToLayer("FirstPerson");
  ASSERT_GE(fpLayer, 0);
  for (int i = 0; i < inventory->Count(); ++i) {
    Weapon* w = inventory->At(i);
    eng::Transform* view = w->transform().Find("ViewModel");
    ASSERT_NE(view, nullptr) << eng::EnumName(w->GetWeaponType());
    auto* r = view->gameObject()->GetComponent<eng::MeshRenderer>();
    ASSERT_NE(r, nullptr);
    // A plain box has 12 triangles, so a weapon drawn as a single box fails here.
    EXPECT_GT(r->GetMesh()->TriangleCount(), 12u) << eng::EnumName(w->GetWeaponType());
    EXPECT_EQ(view->gameObject()->Layer(), fpLayer) << "drawn by the weapon camera only";
  }
}

// The mouse wheel steps through the weapons and wraps at both ends of the inventory.
TEST_F(CharacterTest, TheMouseWheelStepsThroughTheWeaponsAndWraps) {
  const int last = inventory->Count() - 1;
  struct Case {
    int from;
    float wheel;
    int to;
  };
  // With 28 weapons the last index is 27: one step up from 27 gives 0, and one step down from 0
  // gives 27. The two cases from 5 show the plain steps.
  const Case cases[] = {{last, 1, 0}, {0, -1, last}, {5, 1, 6}, {5, -1, 4}};
  Frames(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + (c.wheel > 0 ? " up" : " down"));
    // Each case first puts its own starting weapon in hand. The second case starts at 0, where the
    // first one ended, so the request may name the weapon already held; the assert below checks
    // the start either way.
    EventDispatcher::Ins()->Post<EventID::OnChangeWeapon>(inventory->At(c.from)->GetWeaponType());
    SettleEquip();
    ASSERT_EQ(inventory->GetEquippedIndex(), c.from);
    eng::Input::InjectMouseWheel(0, c.wheel);
    Frames(1);
    // The wheel starts the same holster and equip sequence, so the index is read only after it has
    // finished.
    SettleEquip();
    EXPECT_EQ(inventory->GetEquippedIndex(), c.to);
  }
}

// Holding the aim stops a run; letting go of it runs again while the stick is still forward.
TEST_F(CharacterTest, AimingStopsRunningThroughTheControls) {
  Frames(90);
  eng::Input::InjectKey("W", true);
  Seconds(0.5f);
  ASSERT_TRUE(character->IsRunning()) << "W alone runs";
  eng::Input::InjectGamepadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.f);
  Seconds(0.5f);
  EXPECT_TRUE(character->IsAiming()) << "the left trigger aims";
  EXPECT_FALSE(character->IsRunning()) << "no running while aiming";
  eng::Input::InjectGamepadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.f);
  Seconds(0.5f);
  EXPECT_FALSE(character->IsAiming());
  EXPECT_TRUE(character->IsRunning());
  eng::Input::InjectKey("W", false);
}
