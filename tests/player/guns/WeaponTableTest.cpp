// Every kind of the weapon table, fired through the real character on a sandbox body: the
// rate of fire (semi-automatic gaps, automatic fire while held), rounds spent per shot, how
// each kind reloads once empty, and the number and cone of the projectiles of a shot.
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "player/guns/FiringWeapon.h"
#include "player/guns/WeaponTable.h"
#include "player/rocket/RocketController.h"
#include "tests/player/PlayerTestScene.h"

namespace {
using eng::ActionPhase;
constexpr float kFrame = 1.f / 60.f;

class WeaponTableTest : public PlayerTestScene {
 protected:
  FiringWeapon* Equip(WeaponType type) {
    for (int i = 0; i < 180 && !character->CanChangeWeapon(); ++i) Frames(1);  // bolt, reload
    EventDispatcher::Ins()->Post<EventID::OnChangeWeapon>(type);
    SettleEquip();
    Frames(2);
    return dynamic_cast<FiringWeapon*>(character->GetEquippedWeapon());
  }
  /// Waits until the character may fire again (bolt, fire animation), at most 3 s.
  void WaitReady() {
    for (int i = 0; i < 180 && !character->CanPlayAnimationFire(); ++i) Frames(1);
  }
  /// Starts pressing fire; true when that press fired a shot.
  bool Press() {
    character->OnTryFire(ActionPhase::Started);
    character->OnTryFire(ActionPhase::Performed);
    return character->GetShotsFired() > 0;
  }
  void Release() { character->OnTryFire(ActionPhase::Canceled); }
  /// One shot of any kind: a press, held one frame for the automatic ones; true when it fired.
  bool FireOnce(const Weapon& w) {
    bool fired = Press();
    if (w.IsAutomatic()) {
      Frames(1);
      fired = character->GetShotsFired() > 0;
    }
    Release();
    return fired;
  }
  /// Lets `seconds` of game time pass (the gap is counted from the last shot of any weapon).
  void Wait(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) Frames(1);
  }
  /// The guided rocket hides the arms until it blows up: set off every rocket of the last shot.
  void DetonateRockets(FiringWeapon& w) {
    for (const auto& h : w.LastShots())
      if (eng::GameObject* go = h.Get())
        if (auto* rc = go->GetComponent<RocketController>()) rc->Explosion();
    Frames(1);
  }
  /// Game time of every shot while fire is held for `seconds`.
  std::vector<float> HoldFire(float seconds) {
    std::vector<float> times;
    int seen = 0;
    character->OnTryFire(ActionPhase::Started);
    character->OnTryFire(ActionPhase::Performed);
    for (int i = 0; i < int(seconds * 60.f + 0.5f); ++i) {
      Frames(1);
      for (; seen < character->GetShotsFired(); ++seen) times.push_back(eng::Time::GameTime());
    }
    Release();
    return times;
  }
  static int ExpectedLaunches(WeaponType t) {
    const WeaponFigures& f = FiguresOf(t);
    if (int(t) <= int(WeaponType::Sniper03) || t == WeaponType::ToolGun) return f.shotCount;
    return t == WeaponType::Stinger ? 1 : 0;
  }
};

bool IsFirearmType(WeaponType t) { return int(t) <= int(WeaponType::Sniper03); }

// Angle in degrees between two directions.
float AngleBetween(eng::Vec3 a, eng::Vec3 b) {
  return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.f, 1.f)));
}
}  // namespace

// One pass over the 28 kinds: each is held, fired at its rate, spends what it should per
// shot and launches its shot count inside its cone.
TEST_F(WeaponTableTest, EveryKindFiresAtItsRateSpendsItsRoundsAndLaunchesItsShots) {
  Frames(2);
  for (const auto& e : eng::EnumInfo<WeaponType>::entries) {
    const WeaponType type = e.value;
    const WeaponFigures& f = FiguresOf(type);
    SCOPED_TRACE(std::string(e.label));
    FiringWeapon* w = Equip(type);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->GetWeaponType(), type);
    ASSERT_EQ(w->IsAutomatic(), f.automatic);
    w->FillAmmunition(0);
    const int full = w->GetAmmunitionCurrent();
    ASSERT_EQ(full, f.magazineSize);
    const float gap = 60.f / float(f.roundsPerMinutes);
    eng::Camera* cam = w->AimCamera();
    ASSERT_NE(cam, nullptr);
    const eng::Vec3 aim = cam->transform().Forward();

    int shots = 0;
    Wait(gap + 2 * kFrame);
    if (!f.automatic) {
      WaitReady();
      ASSERT_TRUE(Press()) << "the first press fires";
      shots = 1;
      EXPECT_EQ(int(w->LastShots().size()), ExpectedLaunches(type));
      for (const auto& h : w->LastShots()) {
        if (eng::GameObject* go = h.Get(); go && type != WeaponType::Stinger) {
          EXPECT_LE(AngleBetween(go->transform().Forward(), aim), f.spread + 1e-3f);
        }
      }
      if (type == WeaponType::Stinger) DetonateRockets(*w);
      Release();
      Frames(1);
      EXPECT_FALSE(Press()) << "a second press 1/60 s later is inside 60 / rate";
      Release();
      if (full > 1 || !IsFirearmType(type)) {
        // Past the gap (and any bolt cycling) the next press fires again.
        Wait(gap + 2 * kFrame);
        WaitReady();
        EXPECT_TRUE(Press()) << "a press after 60 / rate fires";
        if (type == WeaponType::Stinger) DetonateRockets(*w);
        Release();
        shots = 2;
      }
    } else {
      std::vector<float> times = HoldFire(1.f);
      shots = int(times.size());
      EXPECT_GE(shots, int(1.f / (gap + kFrame)) - 1) << "fires all the while it is held";
      EXPECT_LE(shots, int(1.f / gap) + 2);
      for (size_t i = 1; i < times.size(); ++i) {
        EXPECT_GT(times[i] - times[i - 1], gap - 1e-4f);
        EXPECT_LE(times[i] - times[i - 1], gap + kFrame + 1e-3f);
      }
      const int before = character->GetShotsFired();
      Frames(20);
      EXPECT_EQ(character->GetShotsFired(), before) << "released: no more shots";
    }
    // Firearms spend one round a shot; the special guns nothing (the worm thumper's ray at the
    // open sky misses, which costs nothing).
    EXPECT_EQ(w->GetAmmunitionCurrent(), IsFirearmType(type) ? full - shots : full);
    Frames(2);
  }
}

// The last round of each firearm: "0" is posted and the slide held back; the kinds that reload
// by themselves start reloading after their delay, the others wait; a cycled reload opens the
// breech ("Reload Open") instead of swapping the magazine.
TEST_F(WeaponTableTest, LastRoundReloadsByTheKindsRule) {
  auto& counts = Record(EventID::UpdateMainGunBullet);
  Frames(2);
  for (int i = 0; i <= int(WeaponType::Sniper03); ++i) {
    const WeaponType type = WeaponType(i);
    const WeaponFigures& f = FiguresOf(type);
    SCOPED_TRACE(std::string(eng::EnumLabel(type)));
    FiringWeapon* w = Equip(type);
    ASSERT_NE(w, nullptr);
    w->FillAmmunition(0);
    w->FillAmmunition(1 - w->GetAmmunitionTotal());
    ASSERT_EQ(w->GetAmmunitionCurrent(), 1);
    Wait(60.f / float(f.roundsPerMinutes) + 2 * kFrame);
    WaitReady();
    ASSERT_TRUE(FireOnce(*w));
    EXPECT_EQ(w->GetAmmunitionCurrent(), 0);
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(std::any_cast<std::string>(counts.back()), "0");
    EXPECT_TRUE(w->IsSlideBack());
    Wait(w->GetAutomaticallyReloadOnEmptyDelay() + 0.1f);
    EXPECT_EQ(character->IsReloading(), f.reload == ReloadKind::AutomaticOnEmpty);
    if (f.reload != ReloadKind::AutomaticOnEmpty) {
      character->OnTryPlayReload(ActionPhase::Performed);
      ASSERT_TRUE(character->IsReloading());
      eng::Animator* a = character->GetAnimator();
      ASSERT_NE(a, nullptr);
      const char* state = f.reload == ReloadKind::Cycled ? "Reload Open" : "Reload Empty";
      Frames(1);
      EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(a->GetLayerIndex("Layer Actions")).IsName(state)) << state;
    }
    // Let the reload run out, so the next kind equips from a quiet state.
    for (int k = 0; k < 600 && character->IsReloading(); ++k) Frames(1);
    EXPECT_FALSE(character->IsReloading());
    EXPECT_GT(w->GetAmmunitionCurrent(), 0) << "the reload refills";
  }
}
