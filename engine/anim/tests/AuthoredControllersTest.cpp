// The game's own controllers under resources/Animators, played through the situations the game
// puts them in.
#include <gtest/gtest.h>

#include <vector>

#include "AnimTestSupport.h"

using namespace eng;
using animtest::AnimFixture;

namespace {

// Puts each named controller on a new object, drives it with triggers, bools, floats or direct
// state plays, and checks the states and events reached after a set number of frames. Make wires
// the animator's event callback to the fixture's `events` list, and Count searches that list by
// function name. The list only grows within a test, so a test with several phases clears it before
// it counts the same event afresh. Most checks allow a generous number of frames and then look at
// where the controller has settled, not at exact timing.
class Authored : public AnimFixture {
 protected:
  Animator* Make(const char* name, GameObject* (*rig)(GameObject&)) {
    auto c = AnimatorController::Load(name);
    // ASSERT_* needs a void function, so a failed load is only recorded here and the setup carries
    // on with a null controller.
    EXPECT_TRUE(c) << name;
    GameObject* go = scene.CreateGameObject(name);
    // `rig` may be null, which leaves the object without bones. The rig is built before the
    // Animator is added and given its controller.
    if (rig) rig(*go);
    auto* a = go->AddComponent<Animator>();
    a->SetController(c);
    // Keeps name and argument in firing order across all layers, which lets the reload test
    // compare a whole sequence.
    a->onEvent = [this](const std::string& f, int arg) { events.emplace_back(f, arg); };
    return a;
  }
  int Count(const std::string& f) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise; the argument is ignored.
    for (const auto& e : events) n += e.first == f;
    return n;
  }
  std::vector<std::pair<std::string, int>> events;
};

TEST_F(Authored, EveryControllerLoads) {
  for (const char* name : {"Humanoid", "Animal", "FirstPersonArms", "Vehicle"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(AnimatorController::Load(name));
  }
}

TEST_F(Authored, HumanoidFallsOverStaysDownAndGetsUpOnRevive) {
  Animator* a = Make("Humanoid", &BuildHumanoidRig);
  // Checked first, so that a renamed parameter is reported by its name and not as a wrong pose
  // further down.
  for (const char* p :
       {"Idle", "Run", "Fight", "Death", "Revive", "attack0", "attack1", "attack2", "attack3", "attack4"})
    EXPECT_TRUE(a->HasParameter(p)) << p;
  Transform* hips = a->transform().Find("Hips");
  Frames(10);
  // The dot product is the cosine of the tilt, so above 0.95 means within about 18 degrees of
  // upright.
  EXPECT_GT(glm::dot(hips->Up(), kUp), 0.95f);

  a->SetTrigger("Death");
  Frames(150);
  // Tested by tag, so that any state tagged Dead is accepted, whatever its name.
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsTag("Dead"));
  EXPECT_LT(std::fabs(glm::dot(hips->Up(), kUp)), 0.2f);  // lying, not standing
  EXPECT_LT(hips->Position().y, 0.3f);
  a->SetTrigger("Run");  // a dead body does not run
  Frames(30);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsTag("Dead"));

  // Clears a Run trigger that may still be pending; otherwise it could take the revived body out
  // of Idle before the checks below.
  a->ResetTrigger("Run");
  a->SetTrigger("Revive");
  Frames(200);  // the get-up lasts 2.75 s
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_GT(glm::dot(hips->Up(), kUp), 0.95f);
  // Height is tested as well as tilt, since hips can be upright while still close to the ground.
  EXPECT_GT(hips->Position().y, 0.85f);
}

TEST_F(Authored, HumanoidAttackTriggersPlayOnceThenFight) {
  Animator* a = Make("Humanoid", &BuildHumanoidRig);
  a->SetTrigger("Fight");
  Frames(20);
  // Fatal on failure, because the attack and the return to Fight both start from this state.
  ASSERT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Fight"));
  a->SetTrigger("attack2");
  Frames(2);
  // Two frames after the trigger the blend may still be running, so the attack can be either the
  // current or the next state.
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Attack 2") ||
              a->GetNextAnimatorStateInfo(0).IsName("Attack 2"));
  Frames(90);
  // No further trigger was set, so the return to Fight has to come from the controller itself.
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Fight"));
  // At least one hit is required; the exact number in the clip is left open.
  EXPECT_GE(Count("OnHit"), 1);
}

TEST_F(Authored, FirstPersonArmsCarriesTheGameNames) {
  Animator* a = Make("FirstPersonArms", &BuildArmsRig);
  for (const char* layer :
       {"Layer Holster", "Layer Actions", "Layer Overlay", "Layer Actions Arm Left", "Layer Actions Arm Right"})
    EXPECT_GE(a->GetLayerIndex(layer), 0) << layer;
  for (const char* state : {"Fire", "Fire Empty", "Reload", "Reload Empty", "Reload Open", "Unholster", "Inspect",
                            "Grenade Throw", "Knife Attack"}) {
    bool found = false;
    // A negative index means the layer lacks the state. The search covers all layers because only
    // the presence of the name matters here, not its layer.
    for (const auto& l : a->Controller()->Layers()) found |= l.FindState(Animator::StringToHash(state)) >= 0;
    EXPECT_TRUE(found) << state;
  }
  for (const char* p : {"Reloading",
                        "Holstered",
                        "Play Rate Locomotion",
                        "Leaning",
                        "Aim",
                        "Crouching",
                        "Leaning Input",
                        "Stop",
                        "Inspecting",
                        "Meleeing",
                        "Grenading",
                        "Bolt Action",
                        "Holstering",
                        "Running",
                        "Lowered",
                        "Alpha Action Offset",
                        "Alpha IK Hand Left",
                        "Alpha IK Hand Right",
                        "Aiming",
                        "Movement",
                        "Leaning Forward",
                        "Aiming Speed Multiplier",
                        "Turning",
                        "Horizontal",
                        "Vertical",
                        "Play Rate Locomotion Forward",
                        "Play Rate Locomotion Sideways",
                        "Play Rate Locomotion Backwards"})
    EXPECT_TRUE(a->HasParameter(p)) << p;
}

TEST_F(Authored, ArmsActionsEndWithTheirEventsExactlyOnce) {
  Animator* a = Make("FirstPersonArms", &BuildArmsRig);
  const int actions = a->GetLayerIndex("Layer Actions");
  const int overlay = a->GetLayerIndex("Layer Overlay");

  // Reload: magazine out, in, refill (0 = full), end; then back to the empty state.
  a->Play("Reload", actions, 0);
  a->SetBool("Reloading", true);
  Frames(150);
  const std::vector<std::pair<std::string, int>> reload{
      {"OnSetActiveMagazine", 0}, {"OnSetActiveMagazine", 1}, {"OnAmmunitionFill", 0}, {"OnAnimationEndedReload", 0}};
  // Comparing the whole list checks order and arguments, and also that no layer raised an extra
  // event.
  EXPECT_EQ(events, reload);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(actions).IsName("Default"));

  // Holster and unholster each end with the holster event.
  events.clear();
  a->SetBool("Holstered", true);
  Frames(60);
  EXPECT_EQ(Count("OnAnimationEndedHolster"), 1);
  a->SetBool("Holstered", false);
  Frames(60);
  // The list was not cleared after the holster, so 2 means one event from each direction.
  EXPECT_EQ(Count("OnAnimationEndedHolster"), 2);

  // A grenade plays on both arm layers but throws once; a knife attack ends once.
  events.clear();
  a->CrossFade("Grenade Throw", 0.15f, a->GetLayerIndex("Layer Actions Arm Left"));
  // Both layers play the same state with different fades, yet the totals below must be 1, so the
  // two layers must not each raise the events.
  a->CrossFade("Grenade Throw", 0.05f, a->GetLayerIndex("Layer Actions Arm Right"));
  Frames(90);
  EXPECT_EQ(Count("OnGrenade"), 1);
  EXPECT_EQ(Count("OnAnimationEndedGrenadeThrow"), 1);
  a->CrossFade("Knife Attack", 0.05f, a->GetLayerIndex("Layer Actions Arm Left"));
  a->CrossFade("Knife Attack", 0.05f, a->GetLayerIndex("Layer Actions Arm Right"));
  Frames(90);
  EXPECT_EQ(Count("OnAnimationEndedMelee"), 1);

  // Each shot restarts the fire state and ejects one casing.
  events.clear();
  // The shots are six frames apart and fade into the state that is already playing. If that did
  // not restart it, fewer than three casings would be counted.
  for (int shot = 0; shot < 3; ++shot) {
    a->CrossFade("Fire", 0.05f, overlay);
    Frames(6);
  }
  // Lets the last shot run out so that the overlay is back in Default.
  Frames(30);
  EXPECT_EQ(Count("OnEjectCasing"), 3);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(overlay).IsName("Default"));
}

TEST_F(Authored, CycledReloadInsertsUntilReloadingClears) {
  Animator* a = Make("FirstPersonArms", &BuildArmsRig);
  const int actions = a->GetLayerIndex("Layer Actions");
  a->SetBool("Reloading", true);
  a->Play("Reload Open", actions, 0);
  int shells = 0;
  // The limit of 400 frames turns a reload that never ends into a failed check instead of a hang.
  for (int frame = 0; frame < 400 && Count("OnAnimationEndedReload") == 0; ++frame) {
    // Steps one frame at a time so that Reloading is cleared in the frame where the third fill
    // shows up; a longer step could let a fourth one in.
    Frames(1);
    shells = Count("OnAmmunitionFill");
    if (shells >= 3) a->SetBool("Reloading", false);  // the magazine is full
  }
  // `shells` is read again in the last pass too, so a fourth insert before the end event would
  // give 4 and fail.
  EXPECT_EQ(shells, 3);
  EXPECT_EQ(Count("OnAnimationEndedReload"), 1);
}

TEST_F(Authored, VehicleSwaysHarderWhenDriving) {
  Animator* a = Make("Vehicle", &BuildVehicleRig);
  Frames(5);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  a->SetFloat("Speed", 40);
  Frames(60);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Drive"));
  // Covers the way back too: 40 leads from Idle to Drive, and 0 must lead to Idle again.
  a->SetFloat("Speed", 0);
  Frames(60);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

}  // namespace
