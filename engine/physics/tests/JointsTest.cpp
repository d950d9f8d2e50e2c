/*
 * These tests tie bodies together, to a kinematic anchor or to a point in the world, and check
 * that the joint holds, lets go or settles where expected. Grab builds the anchored joint used by
 * two of them; the others configure their joints in place. In each case the joint is set up first,
 * the world is stepped, and positions are compared with the anchor, the target or the other body.
 */
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/SpringJoint.h"
#include "engine/physics/tests/PhysicsFixture.h"

namespace eng::test {

class JointsTest : public PhysicsFixture {
 protected:
  // The grab set-up: a kinematic anchor with a world-space joint whose every drive is very stiff.
  ConfigurableJoint* Grab(GameObject* anchor, Rigidbody* held) {
    // The kinematic anchor follows its transform and is not pulled back by the load, so moving it
    // moves the held body.
    anchor->AddComponent<Rigidbody>()->SetKinematic(true);
    auto* j = anchor->AddComponent<ConfigurableJoint>();
    j->configuredInWorldSpace = true;
    JointDrive stiff{1.5e7f, 2e6f};
    j->xDrive = j->yDrive = j->zDrive = j->slerpDrive = stiff;
    j->rotationDriveMode = RotationDriveMode::Slerp;
    // The body is connected last, after the frame and the drives have been set.
    j->SetConnectedBody(held);
    return j;
  }
};

TEST_F(JointsTest, StiffDriveCarriesABodyWithTheMovingAnchor) {
  Ground();
  GameObject* box = Box("Box", Vec3(0, 2, 0), Vec3(0.5f), 1);
  GameObject* anchor = scene->CreateGameObject("Attachment Point");
  anchor->transform().SetPosition(Vec3(0, 2.2f, 0));
  ConfigurableJoint* j = Grab(anchor, box->GetComponent<Rigidbody>());
  Steps(2);
  ASSERT_TRUE(j->IsBuilt());
  // The offset is taken after the joint is built. The joint keeps the pose the two had when
  // connected, with the box about 0.2 below the anchor, and does not pull their origins together.
  const Vec3 offset = box->transform().Position() - anchor->transform().Position();
  float worst = 0;
  for (int i = 0; i < 100; ++i) {  // 7 units/s along x, then up
    anchor->transform().Translate(Vec3(7, i > 50 ? 3 : 0, 0) * 0.02f);
    Steps(1);
    Vec3 p = box->transform().Position();
    ASSERT_TRUE(IsFinite(p));
    worst = std::max(worst, glm::length(p - (anchor->transform().Position() + offset)));
  }
  // The anchor moves 0.14 a step along x, so a box lagging one whole step behind would already
  // fail this limit.
  EXPECT_LT(worst, 0.1f);
  EXPECT_LT(glm::length(box->GetComponent<Rigidbody>()->AngularVelocity()), 0.5f);
  EXPECT_FALSE(box->GetComponent<Rigidbody>()->IsFrozenBySafety());
}

TEST_F(JointsTest, ConnectedBodyChangesAtRunTime) {
  Ground();
  GameObject* box = Box("Box", Vec3(0, 3, 0), Vec3(0.5f), 1);
  Rigidbody* rb = box->GetComponent<Rigidbody>();
  GameObject* anchor = scene->CreateGameObject("Anchor");
  anchor->transform().SetPosition(Vec3(0, 3, 0));
  ConfigurableJoint* j = Grab(anchor, rb);
  Steps(20);
  EXPECT_NEAR(box->transform().Position().y, 3, 0.02f);
  // The box falls 2.75 units in about 0.75 s, well within the 60 steps, and rests at its half size
  // of 0.25.
  j->SetConnectedBody(nullptr);  // let go: it falls
  Steps(60);
  EXPECT_NEAR(box->transform().Position().y, 0.25f, 0.05f);
  j->SetConnectedBody(rb);  // grabbed again where it lies, then lifted
  // The anchor is still at y = 3 when the box is grabbed from the floor, so the joint must take up
  // the new offset. The lift of 50 * 0.02 = 1 then ends at 1.25; with the old offset the box would
  // be dragged up to the anchor instead.
  for (int i = 0; i < 50; ++i) {
    anchor->transform().Translate(Vec3(0, 0.02f, 0));
    Steps(1);
  }
  EXPECT_NEAR(box->transform().Position().y, 1.25f, 0.05f);
}

TEST_F(JointsTest, SoftDriveSettlesOnItsTarget) {
  world->SetGravity(Vec3(0));
  GameObject* box = Box("Box", Vec3(0), Vec3(0.5f), 1);
  auto* j = box->AddComponent<ConfigurableJoint>();  // connected to the world
  j->xDrive = j->yDrive = j->zDrive = JointDrive{100, 20};
  j->angularXMotion = j->angularYMotion = j->angularZMotion = JointMotion::Locked;
  // The box starts at the origin unrotated, so the target relative to its start is also the world
  // position checked below.
  j->SetTargetPosition(Vec3(1, 0.5f, 0));
  Steps(250);
  EXPECT_LT(glm::length(box->transform().Position() - Vec3(1, 0.5f, 0)), 0.01f);
}

TEST_F(JointsTest, FixedAndSpringJointsHoldTheirBodies) {
  GameObject* a = Box("A", Vec3(0, 5, 0), Vec3(0.5f), 1);
  GameObject* b = Box("B", Vec3(1, 5, 0), Vec3(0.5f), 1);
  a->AddComponent<FixedJoint>()->SetConnectedBody(b->GetComponent<Rigidbody>());
  GameObject* hanging = Ball("Hanging", Vec3(5, 5, 0), 0.2f);
  auto* spring = hanging->AddComponent<SpringJoint>();  // to the world point where it starts
  spring->spring = 500;
  spring->damper = 20;
  // There is no ground here. In 2 s the fixed pair falls almost 20 units, which takes it well
  // below zero, while the spring's swing has time to die out.
  Steps(100);
  EXPECT_NEAR(glm::length(a->transform().Position() - b->transform().Position()), 1, 0.01f);
  EXPECT_LT(a->transform().Position().y, 0);  // the pair falls together
  // Mass 1 on a spring of 500 sags by 9.81 / 500, about 0.02. The tolerance of half that still
  // tells a stretched spring from a rigid hold.
  float sag = 5 - hanging->transform().Position().y;
  EXPECT_NEAR(sag, 9.81f / 500, 0.01f);  // the spring stretches by m g / k
}

}  // namespace eng::test
