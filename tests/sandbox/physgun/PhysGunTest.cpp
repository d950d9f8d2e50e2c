// The physics gun: grab, carry at the grab depth, rotate, pull and push, release and settle;
// the beam colour kept across a restart.
#include "../spawn/SpawnWorld.h"
#include "core/audio/StoredValues.h"
#include "engine/physics/Rigidbody.h"
#include "engine/input/Input.h"
#include "engine/input/OnScreenControls.h"
#include "player/guns/FiringWeapon.h"
#include "player/guns/WeaponSetup.h"
#include "sandbox/physgun/AttachPhysicsGun.h"
#include "sandbox/physgun/DragSetup.h"
#include "sandbox/physgun/PhysicsGunInput.h"
#include "sandbox/physgun/ObjectMover.h"
#include "core/ui/widgets/ReadColorOnClick.h"
#include "sandbox/physgun/RotateDragObject.h"
#include "sandbox/spawn/LaserGun.h"
#include "sandbox/spawn/SpawnGun.h"
#include "sandbox/spawn/SpawnGunLook.h"

// Exercises the physics gun from button press to settled body, in a world where one frame is one
// 0.02 s physics step. A press makes ObjectMover take the body the camera looks at and start its
// DragRigidbody, which joins the body to an anchor at the grab depth, while the rope shows on the
// mover's line renderer. The release ends the hold, and ObjectDragEnable later brings the body
// back to rest. Tests aim before they press, because the press grabs what is in view at that
// moment.
class PhysGunTest : public SpawnWorld {
 protected:
  // A crate resting (kinematic, as props are placed) on the ground 5 units ahead.
  eng::GameObject* Crate(float mass = 40) {
    S().BeginConstruction();
    eng::GameObject* go = S().CreateGameObject("Crate");
    // With a unit box centred on the object, a height of 0.5 puts the underside on the ground at 0
    // and the face towards the camera at z = -5.5.
    go->transform().SetPosition({0, 0.5f, -5});
    go->AddComponent<eng::BoxCollider>(eng::Vec3(0), eng::Vec3(1));
    auto* rb = go->AddComponent<eng::Rigidbody>();
    rb->SetMass(mass);
    rb->SetKinematic(true);
    SetupDragComponents(*go, SpawnItemCategory::Buildings);
    S().EndConstruction();
    return go;
  }
  ObjectMover* Mover() {
    eng::GameObject* p = S().CreateGameObject("Player");
    auto* line = p->AddComponent<eng::LineRenderer>();
    auto* m = p->AddComponent<ObjectMover>();
    // The mover is given its line before any frame runs; the tests read the rope's point count
    // through it.
    m->lineRenderer = line;
    return m;
  }
};

TEST_F(PhysGunTest, GrabCarriesAtDepthAndReleaseSettles) {
  eng::GameObject* crate = Crate();
  ObjectMover* mover = Mover();
  auto* rb = crate->GetComponent<eng::Rigidbody>();
  Aim({0, 0.5f, -5});
  // The aim tint is refreshed by frames, so it is read only after some have run with the crate in
  // view.
  Frames(2);
  EXPECT_EQ(mover->AimTint(), ObjectMover::kAimColor);
  mover->OnStartMove(eng::ActionPhase::Started);
  auto* drag = crate->GetComponent<DragRigidbody>();
  ASSERT_TRUE(drag->IsDragging());
  EXPECT_FLOAT_EQ(rb->Mass(), 1.f) << "held bodies weigh 1";
  EXPECT_FALSE(rb->IsKinematic());
  // The grab depth is the hit's distance along the view axis (the ray meets the crate's front
  // face above its centre).
  float depth = drag->dragDepth;
  // The camera only turns in this test, so this position stays valid for the anchor check below.
  // From (0, 1.6, -10) towards (0, 0.5, -5) the ray meets z = -5.5 at a height of 0.61, which
  // gives a depth of about 4.61.
  eng::Vec3 eye = Cam().transform().Position();
  eng::Vec3 hit = mover->raycastHitData.point;
  EXPECT_NEAR(hit.z, -5.5f, 0.01f) << "the front face";
  EXPECT_NEAR(depth, glm::dot(hit - eye, Cam().transform().Forward()), 0.01f);
  // Turn the view 30 degrees right: the crate follows the view axis at the same depth.
  Cam().transform().SetRotation(eng::QuatFromEuler({0, 30, 0}));
  // Gives the joint 0.6 s to bring the crate round to the new anchor before the distances are
  // measured.
  Frames(30);
  eng::Vec3 anchor = drag->jointTf.Get()->transform().Position();
  EXPECT_NEAR(glm::length(anchor - (eye + Cam().transform().Forward() * depth)), 0, 0.01f);
  // initDistance is the offset from the grabbed point to the body's centre, so subtracting it
  // gives the grabbed point. That point has to meet the anchor; the centre does not.
  eng::Vec3 grabPoint = crate->transform().Position() - drag->initDistance;
  EXPECT_LT(glm::length(grabPoint - anchor), 0.2f) << "held rigidly at the anchor";
  EXPECT_EQ(mover->lineRenderer.Get()->PositionCount(), DragRigidbody::kRopePoints);

  mover->OnStartMove(eng::ActionPhase::Canceled);
  EXPECT_FALSE(drag->IsDragging());
  EXPECT_FLOAT_EQ(rb->Mass(), 40.f) << "own mass at once after release";
  EXPECT_EQ(mover->lineRenderer.Get()->PositionCount(), 0);
  // The hold, the mass and the rope are checked straight after the release, but the anchor object
  // is looked up only after a frame has passed.
  Frames(1);
  EXPECT_EQ(S().Find("Attachment Point"), nullptr);
  auto* settle = crate->GetComponent<ObjectDragEnable>();
  EXPECT_FALSE(settle->isWakeUp);
  // About 1 s after the release the crate cannot yet have spent 2 s on the ground. The further 2.5
  // s make 3.5 s in total, which leaves about 1.5 s for the fall.
  Seconds(1.0f);
  EXPECT_FALSE(rb->IsKinematic()) << "still settling";
  Seconds(2.5f);
  EXPECT_TRUE(settle->isWakeUp);
  EXPECT_TRUE(rb->IsKinematic()) << "back to rest after 2 s grounded";
}

// Swinging the view and letting go throws the body on along the swing: the hold ends at the
// release, so the anchor left behind does not pull it back.
TEST_F(PhysGunTest, ReleaseMidSwingThrowsTheBodyOn) {
  eng::GameObject* crate = Crate();
  ObjectMover* mover = Mover();
  auto* rb = crate->GetComponent<eng::Rigidbody>();
  Aim({0, 0.5f, -5});
  Frames(2);
  mover->OnStartMove(eng::ActionPhase::Started);
  Frames(5);
  // Eight steps of 5 degrees, one per frame, turn the view at 250 degrees per second. At a depth
  // of about 4.6 the anchor then moves at roughly 20 units per second, far above the speed asked
  // for below.
  for (int yaw = 5; yaw <= 40; yaw += 5) {
    Cam().transform().SetRotation(eng::QuatFromEuler({0, float(yaw), 0}));
    Frames(1);
  }
  // The swing carries the crate round to the right; it is moving that way when let go.
  eng::Vec3 before = crate->transform().Position();
  mover->OnStartMove(eng::ActionPhase::Canceled);
  Frames(6);
  eng::Vec3 moved = crate->transform().Position() - before;
  // The camera's right vector is flattened and normalised, so the crate's fall does not count
  // towards the throw.
  eng::Vec3 swing = glm::normalize(eng::Vec3(Cam().transform().Right().x, 0, Cam().transform().Right().z));
  EXPECT_GT(glm::dot(moved, swing), 0.2f) << "thrown on along the swing";
  EXPECT_GT(glm::dot(rb->Velocity(), swing), 1.f);
}

TEST_F(PhysGunTest, NothingUnderTheCrosshairHoldsNothing) {
  ObjectMover* mover = Mover();
  // The target lies far above the ground, so the ray meets nothing.
  Aim({0, 20, 0});
  Frames(1);
  EXPECT_EQ(mover->AimTint(), eng::Color::White());
  mover->OnStartMove(eng::ActionPhase::Started);
  EXPECT_EQ(mover->currentDragRb.Get(), nullptr);
  Aim({0, 0, 0});
  Frames(1);
  EXPECT_EQ(mover->AimTint(), eng::Color::White()) << "tint frozen while the button is down";
  // The press caught no body, yet its release still has to clear the moving flag.
  mover->OnStartMove(eng::ActionPhase::Canceled);
  EXPECT_FALSE(mover->isMovingObject);
}

TEST_F(PhysGunTest, RotatePullAndPush) {
  eng::GameObject* crate = Crate();
  ObjectMover* mover = Mover();
  Aim({0, 0.5f, -5});
  Frames(1);
  mover->OnStartMove(eng::ActionPhase::Started);
  auto* drag = crate->GetComponent<DragRigidbody>();
  eng::GameObject* panelGo = S().CreateGameObject("Panel");
  auto* panel = panelGo->AddComponent<RotateDragObject>();
  panel->RegisterObject(drag);
  eng::GameObject* muzzle = S().CreateGameObject("Muzzle");
  muzzle->transform().SetPosition(Cam().transform().Position());
  // The panel pulls towards and pushes away from this point. Putting it at the camera makes the
  // distances below run along the line of the hold.
  panel->RegisterFirePoint(&muzzle->transform());

  eng::Quat before = crate->transform().Rotation();
  // Fifty frames of 0.02 s make one second, so 10 degrees per second adds up to 10 degrees, 0.2
  // per call. RotateLeft has to be called every frame, as a held button would do.
  for (int i = 0; i < 50; ++i) {
    S().Tick(kStep);
    panel->RotateLeft();
  }
  // The rotation since the start is isolated by multiplying with the inverse of the old one. The
  // angle has no sign, so this checks the amount and not the direction.
  float turned = glm::degrees(glm::angle(crate->transform().Rotation() * glm::inverse(before)));
  EXPECT_NEAR(turned, 10.f, 1.5f) << "10 degrees per second about its up axis";

  // While pulled, the body is kinematic and cut off from the joint, so the joint does not drag it
  // back to the anchor as its position is changed.
  drag->OnStartPull();
  auto* rb = crate->GetComponent<eng::Rigidbody>();
  EXPECT_TRUE(rb->IsKinematic());
  EXPECT_EQ(drag->currentJoint.Get()->ConnectedBody(), nullptr);
  float d0 = glm::length(crate->transform().Position() - muzzle->transform().Position());
  for (int i = 0; i < 10; ++i) {
    S().Tick(kStep);
    panel->OnPull();
  }
  float d1 = glm::length(crate->transform().Position() - muzzle->transform().Position());
  // Falling below 0.45 in ten frames means that a frame leaves on average at most about 0.92 of
  // the distance, since 0.92 to the tenth power is about 0.43.
  EXPECT_LT(d1, d0 * 0.45f) << "pull closes the distance by a fraction each frame";
  for (int i = 0; i < 10; ++i) {
    S().Tick(kStep);
    panel->OnPush();
  }
  float d2 = glm::length(crate->transform().Position() - muzzle->transform().Position());
  // Ten frames at speed 5 and 0.02 s add 1 unit. Unlike the pull, the step does not depend on the
  // distance.
  EXPECT_NEAR(d2 - d1, 10 * 5 * kStep, 0.05f) << "push moves speed x dt per frame";
  drag->OnEndPull();
  EXPECT_FALSE(rb->IsKinematic());
  EXPECT_EQ(drag->currentJoint.Get()->ConnectedBody(), rb);

  // Exactly at the muzzle, push does nothing.
  crate->transform().SetPosition(muzzle->transform().Position());
  // The two points coincide, so the direction between them has no length and normalising it would
  // give NaN. The exact comparison below would fail on that or on any small shift.
  drag->OnPush(muzzle->transform().Position(), 5);
  EXPECT_EQ(crate->transform().Position(), muzzle->transform().Position());
  mover->OnStartMove(eng::ActionPhase::Canceled);
}

TEST_F(PhysGunTest, DestroyingAHeldObjectEndsTheHold) {
  eng::GameObject* crate = Crate();
  ObjectMover* mover = Mover();
  Aim({0, 0.5f, -5});
  Frames(1);
  mover->OnStartMove(eng::ActionPhase::Started);
  S().Destroy(crate);
  Frames(2);
  EXPECT_EQ(S().Find("Attachment Point"), nullptr);
  EXPECT_EQ(mover->lineRenderer.Get()->PositionCount(), 0);
  // The button comes up after its target is gone; the release has to cope with that and leave no
  // body referenced.
  mover->OnStartMove(eng::ActionPhase::Canceled);
  EXPECT_EQ(mover->currentDragRb.Get(), nullptr);
}

TEST_F(PhysGunTest, BeamColourPersistsAcrossARestart) {
  auto picker = [this] {
    eng::GameObject* go = S().CreateGameObject("ColorChart");
    return go->AddComponent<ReadColorOnClick>();
  };
  auto gun = [this] {
    eng::GameObject* go = S().CreateGameObject("Gun");
    auto* line = go->AddComponent<eng::LineRenderer>();
    S().BeginConstruction();
    auto* g = go->AddComponent<SpawnGun>();
    g->lineRenderer = line;
    S().EndConstruction();
    return line;
  };
  eng::LineRenderer* line = gun();
  ReadColorOnClick* p = picker();
  Frames(1);
  EXPECT_EQ(line->startColor, eng::Color::White()) << "no stored colour: the gun keeps its own";
  EXPECT_EQ(StoredValues::PhysGunColor(eng::Color::Black()), p->defautColor);
  eng::Color red{1, 0, 0, 1};
  // The picker's callback is called directly, and the line takes the colour without a frame in
  // between.
  p->onColor(red);
  EXPECT_EQ(line->endColor, red);
  Frames(1);
  Restart();
  // The gun and the picker are built again after the restart, so the red seen below can come only
  // from the stored colour.
  line = gun();
  picker();
  Frames(1);
  EXPECT_EQ(line->startColor, red) << "the stored colour is applied at the next start";
}

// The player body's wiring: the move button's on-screen control grabs and releases, the rope
// hangs from the spawn gun's muzzle and takes the beam colour, the spawn gun fires its beam.
TEST_F(PhysGunTest, AttachedGunGrabsThroughTheMoveButtonAndDrawsFromTheMuzzle) {
  eng::GameObject* crate = Crate();
  eng::GameObject* body = S().CreateGameObject("PlayerBody");
  eng::GameObject* slot = S().CreateGameObject("SpawnGunSlot");
  slot->transform().SetParent(&body->transform(), false);
  // The weapon and its look come before the physics gun, because the rope is hung from the
  // weapon's muzzle.
  FiringWeapon* weapon = AddPlayerWeapon(*slot, WeaponType::SpawnGun);
  AttachSpawnGunLook(*slot);
  AttachPhysicsGun(*body);
  AttachPhysicsGun(*body);
  EXPECT_EQ(body->GetComponents<ObjectMover>().size(), 1u) << "a second call adds nothing";
  auto* laser = slot->GetComponent<LaserGun>();
  ASSERT_NE(laser, nullptr);
  EXPECT_EQ(weapon->beam.Get(), laser);
  ASSERT_NE(laser->beam.Get(), nullptr);
  EXPECT_FALSE(laser->IsFiring());
  ObjectMover* mover = body->GetComponent<ObjectMover>();
  eng::LineRenderer* rope = mover->lineRenderer.Get();
  ASSERT_NE(rope, nullptr);
  EXPECT_EQ(rope->transform().Parent(), &weapon->muzzle.Get()->transform()) << "the rope starts at the muzzle";

  auto press = [this](bool down) {
    eng::OnScreenControls::Set(PhysicsGunInput::kControl, down ? eng::Vec2(1, 0) : eng::Vec2(0));
    // The control's value is set first, then BeginFrame lets the input take it in, and the frame
    // after that lets PhysicsGunInput react. A zero vector means released.
    eng::Input::BeginFrame();
    Frames(1);
  };
  auto* drag = crate->GetComponent<DragRigidbody>();
  Aim({0, 0.5f, -5});
  Frames(1);
  press(true);
  EXPECT_TRUE(drag->IsDragging());
  EXPECT_EQ(rope->PositionCount(), DragRigidbody::kRopePoints);
  EXPECT_LT(glm::length(rope->GetPosition(0) - weapon->muzzle.Get()->transform().Position()), 1e-4f);
  press(false);
  EXPECT_FALSE(drag->IsDragging());
  EXPECT_EQ(rope->PositionCount(), 0);

  // Disabled while holding (a guided rocket is steered): the hold ends at once.
  press(true);
  ASSERT_TRUE(drag->IsDragging());
  // No frame runs between disabling and the checks, so the hold must end inside SetEnabled itself.
  body->GetComponent<PhysicsGunInput>()->SetEnabled(false);
  EXPECT_FALSE(drag->IsDragging());
  EXPECT_FALSE(mover->isMovingObject);
  // The last press was never released; clearing the controls keeps it from carrying over into a
  // later test.
  eng::OnScreenControls::Clear();

  eng::Color red{1, 0, 0, 1};
  EventDispatcher::Ins()->Post<EventID::OnChangePhysGunColor>(red);
  EXPECT_EQ(rope->startColor, red);
  laser->Fire();
  EXPECT_TRUE(laser->IsFiring());
  // The beam lasts 0.1 s, so 0.2 s is enough for it to have stopped.
  Seconds(0.2f);
  EXPECT_FALSE(laser->IsFiring());
}
