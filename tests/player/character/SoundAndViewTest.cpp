// What the character adds to the view and the ears: footsteps while walking, the sounds of the
// arms' states, the view offsets of the held weapon per stance, the scope and the grenade.
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "player/character/FootstepSounds.h"
#include "player/character/PlaySoundCharacterBehaviour.h"
#include "player/character/WeaponScope.h"
#include "player/motion/view/MotionApplier.h"
#include "player/motion/view/OffsetMotion.h"
#include "tests/player/PlayerTestScene.h"

using SoundAndViewTest = PlayerTestScene;
using eng::ActionPhase;

// Drives the player body frame by frame and reads back what its sound and view parts did. Input
// arrives as injected keys, as direct calls such as OnTryAiming and as posted weapon changes;
// results are read from audio sources, local positions, the camera's field of view and the log.
// Sound checks sample after each frame and keep any hit, since a short clip could start and end
// between two sparse looks. Cases that change the weapon call SettleEquip before they touch the
// new one.
TEST_F(SoundAndViewTest, FootstepsPlayWhileWalkingAndNotWhileStanding) {
  auto* steps = body->GetComponent<FootstepSounds>();
  ASSERT_NE(steps, nullptr);
  bool playedStanding = false;
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    playedStanding |= steps->Source()->IsPlaying();
  }
  EXPECT_EQ(steps->StepCount(), 0);
  EXPECT_FALSE(playedStanding);

  eng::Input::InjectKey("W", true);
  bool playedWalking = false;
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    playedWalking |= steps->Source()->IsPlaying();
  }
  eng::Input::InjectKey("W", false);
  EXPECT_GE(steps->StepCount(), 2) << "a few strides in 1.5 s";
  EXPECT_TRUE(playedWalking);
  // Taken right at the release of W, before another frame runs. With 3 steps here, 4 after the
  // wait still passes and 5 fails.
  const int walked = steps->StepCount();
  Seconds(1.5f);
  EXPECT_LE(steps->StepCount(), walked + 1) << "stopping stops the steps (one may finish the stride)";
}

TEST_F(SoundAndViewTest, TheHolsterStatePlaysTheWeaponsSound) {
  auto* sounds = body->GetComponentInChildren<PlaySoundCharacterBehaviour>();
  ASSERT_NE(sounds, nullptr);
  Frames(2);
  // Silence before the event matters: without it, the sound heard below could not be put down to
  // the weapon change.
  EXPECT_FALSE(sounds->Source()->IsPlaying());
  EventDispatcher::Ins()->Post<EventID::OnChangeWeapon>(WeaponType::Handgun01);
  bool played = false;
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    played |= sounds->Source()->IsPlaying();
  }
  EXPECT_TRUE(played) << "entering Holster plays the holster clip";
  // Each type names the clip of the equipped weapon or of the character.
  SettleEquip();
  // Read after SettleEquip, so the expected reload clip comes from the weapon in hand at the
  // lookup. ClipFor needs only the type and the character, so nothing has to play for this check.
  const Weapon* w = character->GetEquippedWeapon();
  EXPECT_EQ(PlaySoundCharacterBehaviour::ClipFor(SoundType::Reload, *character), w->clipReload);
  EXPECT_EQ(PlaySoundCharacterBehaviour::ClipFor(SoundType::Melee, *character), character->audioClipsMelee[0]);
}

TEST_F(SoundAndViewTest, TheWeaponOffsetFollowsAimingCrouchingAndRunning) {
  eng::Transform* display = body->transform().Find("CharacterDisplay");
  ASSERT_NE(display, nullptr);
  auto* offset = display->gameObject()->GetComponent<OffsetMotion>();
  ASSERT_NE(offset, nullptr);
  Frames(90);  // past the landing dip of the start
  // The baseline for every position check below; taken while the start still moves the display, it
  // would shift them all.
  const eng::Vec3 rest = display->LocalPosition();
  EXPECT_NEAR(glm::length(offset->TargetLocation()), 0.f, 1e-5f) << "standing: no offset";

  character->OnTryAiming(ActionPhase::Started);
  Seconds(1);
  const eng::Vec3 aimed = display->LocalPosition();
  // LocalPosition is where the display has got to, TargetLocation is where the offset wants it.
  // Both are kept because crouching is compared by position and running by target.
  const eng::Vec3 aimTarget = offset->TargetLocation();
  EXPECT_GT(glm::distance(aimed, rest), 0.05f) << "aiming brings the weapon to the eye";
  character->OnTryAiming(ActionPhase::Canceled);
  Seconds(1);
  // Crouching is measured from rest next, so a leftover of the aim offset would count as crouch
  // offset.
  EXPECT_LT(glm::distance(display->LocalPosition(), rest), 0.01f) << "and it settles back";

  eng::Input::InjectKey("Left Ctrl", true);
  Seconds(1);
  const eng::Vec3 crouched = display->LocalPosition();
  eng::Input::InjectKey("Left Ctrl", false);
  EXPECT_GT(glm::distance(crouched, rest), 0.02f);
  EXPECT_GT(glm::distance(crouched, aimed), 0.05f) << "each stance has its own place";
  Seconds(1);

  eng::Input::InjectKey("W", true);
  Seconds(0.5f);
  EXPECT_TRUE(character->IsRunning()) << "the stick pushed fully forward runs";
  // Compared by target, so the result does not depend on the display arriving within half a
  // second.
  const eng::Vec3 running = offset->TargetLocation();
  eng::Input::InjectKey("W", false);
  EXPECT_GT(glm::distance(running, eng::Vec3(0)), 0.05f);
  EXPECT_GT(glm::distance(running, aimTarget), 0.05f);
}

TEST_F(SoundAndViewTest, AScopeNarrowsTheViewWhileAimingAndAWeaponWithoutOneLogsOnce) {
  auto* cam = body->transform().Find("CameraPivot")->Find("Main Camera")->gameObject()->GetComponent<eng::Camera>();
  Frames(2);
  // The channel is open only around this aim and closed again below, so the switch does not stay
  // on for whatever runs next.
  eng::Log::EnableChannel("weapon");
  character->OnTryAiming(ActionPhase::Started);
  Seconds(1);
  EXPECT_NEAR(cam->fieldOfView, character->fieldOfView, 0.5f) << "the spawn gun has no scope";
  EXPECT_TRUE(eng::Log::Contains("Weapon has no scope equipped!")) << "a debug line on the weapon channel";
  eng::Log::EnableChannel("weapon", false);
  character->OnTryAiming(ActionPhase::Canceled);

  EventDispatcher::Ins()->Post<EventID::OnChangeWeapon>(WeaponType::Sniper01);
  SettleEquip();
  WeaponScope* scope = character->GetEquippedScope();
  ASSERT_NE(scope, nullptr);
  character->OnTryAiming(ActionPhase::Started);
  Seconds(1.5f);
  EXPECT_TRUE(scope->IsAimedThrough());
  // The scope scales the character's own field of view: with 80 and a multiplier of 0.5, the
  // camera would have to settle within 1 of 40.
  EXPECT_NEAR(cam->fieldOfView, character->fieldOfView * scope->multiplierFieldOfView, 1.f);
  // A look input of exactly 1 makes the stored value equal to the sensitivity multiplier itself.
  character->OnLook(eng::Vec2(1, 0));
  EXPECT_FLOAT_EQ(character->GetInputLook().x, scope->multiplierMouseSensitivity);
  character->OnTryAiming(ActionPhase::Canceled);
  Frames(1);
  EXPECT_FALSE(scope->IsAimedThrough());
}

TEST_F(SoundAndViewTest, AGrenadeIsThrownFromTheCameraAndCounted) {
  Frames(2);
  ASSERT_NE(character->grenadeTemplate, nullptr);
  const int before = character->GetGrenadeCount();
  eng::Transform* cam = body->transform().Find("CameraPivot")->Find("Main Camera");
  // Worked out before the throw, and no frame runs until the position is checked, so the grenade
  // is compared at its spawn place before physics can move it.
  const eng::Vec3 expected = cam->Position() + cam->Forward() * character->grenadeSpawnOffset;
  character->Grenade();
  EXPECT_EQ(character->GetGrenadeCount(), before - 1);
  // The thrown copy is looked up by the template's name, so it has to carry that name unchanged.
  eng::GameObject* g = scene.Find(character->grenadeTemplate->name);
  ASSERT_NE(g, nullptr);
  EXPECT_LT(glm::distance(g->transform().Position(), expected), 1e-3f);
  EXPECT_NE(g->GetComponent<eng::Rigidbody>(), nullptr) << "a physics body";
  // Without a template nothing is thrown.
  character->grenadeTemplate = nullptr;
  character->Grenade();
  // The count stays where the first throw left it: a missing template has to be noticed before a
  // grenade is spent.
  EXPECT_EQ(character->GetGrenadeCount(), before - 1);
}
