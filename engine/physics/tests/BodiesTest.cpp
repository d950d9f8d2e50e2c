/*
 * These tests drive single rigidbodies through the fixture's world and check how forces, collision
 * detection modes, kinematic motion, sleep, constraints and the safety freeze show up in position
 * and velocity. A typical test turns gravity off or builds a ground, spawns bodies with Box or
 * Ball, acts on the Rigidbody, calls Steps and compares the result with a value worked out by
 * hand. Forces are read back after a step, while sleep state and centre of mass are read directly
 * after the setter. The expected numbers rest on a fixed step of 0.02 s.
 */
#include "engine/physics/MeshCollider.h"
#include "engine/physics/tests/PhysicsFixture.h"

namespace eng::test {

class BodiesTest : public PhysicsFixture {};

// At 400 units/s the ball covers 8 units a step, so its sampled positions would be z = 8 and then
// z = 16. The wall spans only 9.95 to 10.05, so a test of end positions alone would miss it; the
// swept modes have to catch the hit between them.
TEST_F(BodiesTest, FastSmallBodyDoesNotPassThroughAThinWall) {
  world->SetGravity(Vec3(0));
  Box("Wall", Vec3(0, 0, 10), Vec3(4, 4, 0.1f));
  for (auto mode : {CollisionDetectionMode::Continuous, CollisionDetectionMode::ContinuousDynamic}) {
    GameObject* bullet = Ball("Bullet", Vec3(0, 0, 0), 0.05f, 0.01f);
    Rigidbody* rb = bullet->GetComponent<Rigidbody>();
    rb->SetCollisionDetectionMode(mode);
    rb->SetVelocity(Vec3(0, 0, 400));
    Steps(10);
    EXPECT_LT(bullet->transform().Position().z, 10.f);
    // Both bullets start at the origin, so the first has to be gone before the second mode gets
    // its turn.
    scene->DestroyImmediate(bullet);
  }
}

// The impulse on a mass-1 ball is 10 * (1 - distance / 5), with the distance taken to the ball's
// centre. At x = 1, 2.5 and 4 that gives speeds of 8, 5 and 2, and at 6 nothing.
TEST_F(BodiesTest, ExplosionPushesWithLinearFalloff) {
  world->SetGravity(Vec3(0));
  std::vector<Rigidbody*> bodies;
  for (float x : {1.f, 2.5f, 4.f, 6.f}) bodies.push_back(Ball("B", Vec3(x, 0, 0), 0.2f)->GetComponent<Rigidbody>());
  for (Rigidbody* rb : bodies) rb->AddExplosionForce(10, Vec3(0), 5, 0, ForceMode::Impulse);
  Steps(1);
  float v[4];
  for (int i = 0; i < 4; ++i) v[i] = bodies[size_t(i)]->Velocity().x;
  EXPECT_NEAR(v[0], 10 * (1 - 1 / 5.f), 0.05f);
  EXPECT_NEAR(v[1], 10 * (1 - 2.5f / 5.f), 0.05f);
  EXPECT_GT(v[1], v[2]);
  EXPECT_GT(v[2], 0.f);
  EXPECT_EQ(v[3], 0.f);  // beyond the radius
  // The upwards modifier lifts: the push direction starts below the centre.
  Rigidbody* lifted = Ball("L", Vec3(2, 0, 10), 0.2f)->GetComponent<Rigidbody>();
  // Ball and explosion centre share the same height and gravity is off, so without the modifier of
  // 1 the push would run purely along x and leave the y velocity at zero.
  lifted->AddExplosionForce(10, Vec3(0, 0, 10), 5, 1, ForceMode::Impulse);
  Steps(1);
  EXPECT_GT(lifted->Velocity().y, 1.f);
}

TEST_F(BodiesTest, ForceModesScaleAsDocumented) {
  world->SetGravity(Vec3(0));
  struct Case {
    ForceMode mode;
    float expected;  // velocity after one step of a mass-2 body pushed with 10
  };
  // With mass 2 and a step of 0.02 s, Impulse gives 10 / 2 = 5 and VelocityChange gives 10
  // whatever the mass. Force gives 10 / 2 * 0.02 = 0.1 and Acceleration gives 10 * 0.02 = 0.2.
  const Case cases[] = {{ForceMode::Impulse, 5}, {ForceMode::VelocityChange, 10}, {ForceMode::Force, 0.1f},
                        {ForceMode::Acceleration, 0.2f}};
  for (const Case& c : cases) {
    Rigidbody* rb = Ball("B", Vec3(0), 0.2f, 2)->GetComponent<Rigidbody>();
    rb->AddForce(Vec3(10, 0, 0), c.mode);
    Steps(1);
    EXPECT_NEAR(rb->Velocity().x, c.expected, 1e-3f) << int(c.mode);
    scene->DestroyImmediate(rb->gameObject());
  }
}

TEST_F(BodiesTest, NonFiniteVelocityFreezesTheBodyAndLogsOnce) {
  Ground();
  GameObject* bad = Ball("Bad", Vec3(0, 0.5f, 0), 0.5f);
  // The centres are 0.9 apart and the radii add up to 1, so the balls start in contact. That gives
  // a bad value in one body a route into its neighbour through the contact solver.
  GameObject* good = Ball("Good", Vec3(0.9f, 0.5f, 0), 0.5f);
  Steps(5);
  // Marks the current end of the log, so lines from before the bad input cannot satisfy the search
  // below.
  uint64_t mark = Log::LastSerial();
  Rigidbody* rb = bad->GetComponent<Rigidbody>();
  rb->SetVelocity(Vec3(NAN, 0, 0));
  rb->AddForce(Vec3(INFINITY, 0, 0));
  Steps(20);
  EXPECT_TRUE(rb->IsFrozenBySafety());
  EXPECT_TRUE(rb->IsKinematic());
  EXPECT_EQ(rb->Velocity(), Vec3(0));
  EXPECT_TRUE(IsFinite(bad->transform().Position()));
  EXPECT_TRUE(IsFinite(good->transform().Position()));
  EXPECT_NEAR(good->transform().Position().y, 0.5f, 0.05f);
  uint64_t found = 0;
  ASSERT_TRUE(Log::Contains("Bad frozen", mark, &found));
  // The search resumes from the line just found, so a second freeze message would show up here
  // even though velocity and force were both bad and 20 steps have run.
  EXPECT_FALSE(Log::Contains("Bad frozen", found));
  rb->SetKinematic(false);  // a frozen body stays frozen
  EXPECT_TRUE(rb->IsKinematic());
}

TEST_F(BodiesTest, NonFiniteTransformAndLeavingTheBoundsFreeze) {
  world->SetWorldBounds(Vec3(-100), Vec3(100));
  GameObject* faller = Ball("Faller", Vec3(0, 0, 0), 0.5f);
  GameObject* teleported = Ball("Teleported", Vec3(5, 50, 0), 0.5f);
  Steps(1);
  teleported->transform().SetPosition(Vec3(NAN));
  // The 300 steps are 6 s. Free fall covers the 100 units to the lower bound in about 4.5 s, and
  // the faller then moves about 0.9 units a step, so a position above -110 shows it was stopped
  // soon after crossing.
  Steps(300);
  EXPECT_TRUE(faller->GetComponent<Rigidbody>()->IsFrozenBySafety());
  EXPECT_GT(faller->transform().Position().y, -110.f);
  EXPECT_TRUE(teleported->GetComponent<Rigidbody>()->IsFrozenBySafety());
  EXPECT_TRUE(IsFinite(teleported->transform().Position()));
  EXPECT_TRUE(Log::Contains("Faller frozen: left the world bounds"));
}

namespace {
// Builds a cube of half size h. Bits 0, 1 and 2 of the corner index choose the sign of x, y and z,
// so corner 5 is (h, -h, h). The twelve triangles are wound so that their normals point outwards;
// keep that order when editing the list.
void CubeMesh(MeshCollider* m, float h) {
  std::vector<Vec3> v;
  for (int i = 0; i < 8; ++i) v.emplace_back(i & 1 ? h : -h, i & 2 ? h : -h, i & 4 ? h : -h);
  m->SetMesh(v, {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4, 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5});
}
}  // namespace

TEST_F(BodiesTest, MeshColliderSwitchedConvexAndConcaveKeepsColliding) {
  Ground();
  GameObject* prop = scene->CreateGameObject("Prop");
  prop->transform().SetPosition(Vec3(0, 2, 0));
  Rigidbody* rb = prop->AddComponent<Rigidbody>();
  MeshCollider* mesh = prop->AddComponent<MeshCollider>();
  CubeMesh(mesh, 0.5f);
  mesh->SetConvex(true);
  Steps(80);
  EXPECT_NEAR(prop->transform().Position().y, 0.5f, 0.06f);

  // At rest: concave and kinematic; a ball dropped on it stays on top.
  rb->SetKinematic(true);
  // The body is made kinematic before the mesh turns concave, because Bullet does not support
  // moving dynamic bodies with concave triangle meshes. The way back below runs in the opposite
  // order for the same reason.
  mesh->SetConvex(false);
  GameObject* ball = Ball("Ball", Vec3(0, 2.5f, 0), 0.25f);
  Steps(80);
  EXPECT_NEAR(ball->transform().Position().y, 1.25f, 0.06f);

  // Grabbed again: convex and dynamic; it still rests on the ground.
  mesh->SetConvex(true);
  rb->SetKinematic(false);
  Steps(80);
  EXPECT_NEAR(prop->transform().Position().y, 0.5f, 0.06f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(3, 0.5f, 0), -kRight, &hit, 10, Physics::kAllLayers));
  EXPECT_EQ(hit.gameObject, prop);
}

TEST_F(BodiesTest, KinematicBodyMovesAndPushesDynamicOnes) {
  world->SetGravity(Vec3(0));
  GameObject* pusher = Box("Pusher", Vec3(-2, 0, 0), Vec3(1), 1);
  Rigidbody* k = pusher->GetComponent<Rigidbody>();
  k->SetKinematic(true);
  GameObject* box = Box("Box", Vec3(0, 0, 0), Vec3(1), 1);
  for (int i = 1; i <= 50; ++i) {
    // Each target lies 0.05 further on, which is 2.5 units/s. The faces meet when the pusher
    // reaches x = -1, at i = 20, and the last target is -2 + 50 * 0.05 = 0.5.
    k->MovePosition(Vec3(-2 + i * 0.05f, 0, 0));
    Steps(1);
  }
  // The tight tolerance shows that pushing the box does not hold the kinematic body back from its
  // target.
  EXPECT_NEAR(pusher->transform().Position().x, 0.5f, 1e-4f);
  EXPECT_GT(box->transform().Position().x, 0.9f);
}

TEST_F(BodiesTest, SleepAndWakeUp) {
  Ground();
  Rigidbody* rb = Ball("Ball", Vec3(0, 0.5f, 0), 0.5f)->GetComponent<Rigidbody>();
  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
  rb->WakeUp();
  EXPECT_FALSE(rb->IsSleeping());
  rb->AddForce(Vec3(0, 5, 0), ForceMode::VelocityChange);
  // One step at 5 units/s lifts the ball by about 0.1, to nearly 0.6, which clears the 0.55
  // checked below.
  Steps(1);
  EXPECT_FALSE(rb->IsSleeping());
  EXPECT_GT(rb->transform().Position().y, 0.55f);
}

TEST_F(BodiesTest, FrozenRotationAndCentreOfMass) {
  Ground();
  // An off-centre push on a body with frozen rotation slides it without turning.
  GameObject* box = Box("Box", Vec3(0, 0.5f, 0), Vec3(1), 1);
  Rigidbody* rb = box->GetComponent<Rigidbody>();
  rb->SetConstraints(kFreezeRotation);
  // The point is 0.4 above the centre and 0.4 to the side in z, so without the constraint this
  // push would turn the box about both z and y.
  rb->AddForceAtPosition(Vec3(5, 0, 0), Vec3(0, 0.9f, 0.4f), ForceMode::Impulse);
  Steps(10);
  EXPECT_NEAR(glm::angle(box->transform().Rotation()), 0, 1e-3f);
  EXPECT_GT(box->transform().Position().x, 0.1f);
  // A centre of mass set low keeps its place in the object's frame.
  rb->SetCenterOfMass(Vec3(0, -0.4f, 0));
  // Comparing plain world heights is valid because the box has not turned, so its local y axis
  // still points up. No step is needed after the setter.
  EXPECT_NEAR(rb->WorldCenterOfMass().y, box->transform().Position().y - 0.4f, 1e-4f);
}

}  // namespace eng::test
