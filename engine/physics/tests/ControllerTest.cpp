/*
 * These tests move a CharacterController through small scenes and check climbing, sliding, hit
 * reports, triggers and resizing. Motion comes from explicit Move calls, whose displacement covers
 * one frame, so the tests alternate Scene::Tick with Move. Results are read from the transform,
 * the grounded state and the flags, while ContactLog and a local component catch the callbacks.
 */
#include "engine/physics/CharacterController.h"
#include "engine/physics/tests/PhysicsFixture.h"

namespace eng::test {

class ControllerTest : public PhysicsFixture {
 protected:
  // With height 1.8 and the centre raised by 0.9, the capsule's bottom is at the object's origin,
  // so transform positions in these tests are foot positions.
  CharacterController* Player(const Vec3& feet) {
    GameObject* go = scene->CreateGameObject("Player");
    go->transform().SetPosition(feet);
    auto* cc = go->AddComponent<CharacterController>(0.4f, 1.8f);
    cc->SetCenter(Vec3(0, 0.9f, 0));
    return cc;
  }
  // Walks forward (+Z) with gravity for n frames.
  void Walk(CharacterController* cc, int n, float speed = 3) {
    for (int i = 0; i < n; ++i) {
      scene->Tick(0.02f);
      // The downward part is the same 0.196 each frame and does not build up like a real fall. It
      // keeps pressing the controller onto the ground, while the forward part is 0.06 at the
      // default speed.
      cc->Move(Vec3(0, -9.81f * 0.02f, speed * 0.02f));
    }
  }
};

TEST_F(ControllerTest, ClimbsAStepButNotAWallAndStaysGrounded) {
  Ground();
  Box("Step", Vec3(-2, 0.125f, 3), Vec3(2, 0.25f, 2));   // under the step offset
  Box("Ledge", Vec3(2, 0.3f, 3), Vec3(2, 0.6f, 2));     // above it
  CharacterController* low = Player(Vec3(-2, 0, 0));
  CharacterController* high = Player(Vec3(2, 0, 0));
  low->SetStepOffset(0.3f);
  high->SetStepOffset(0.3f);
  // Fifty frames ask for 3 units of travel. The step's top is at 0.25, below the offset of 0.3,
  // while the ledge's top at 0.6 is above it.
  Walk(low, 50);
  Walk(high, 50);
  EXPECT_NEAR(low->transform().Position().y, 0.25f, 0.05f);
  EXPECT_GT(low->transform().Position().z, 2.5f);
  EXPECT_TRUE(low->IsGrounded());
  EXPECT_NEAR(high->transform().Position().y, 0, 0.05f);
  // The ledge starts at z = 2 and the radius is 0.4, so the centre should stop near 1.6.
  EXPECT_LT(high->transform().Position().z, 2.f - 0.35f);
  EXPECT_TRUE(high->IsGrounded());
  EXPECT_TRUE(high->LastFlags() & CharacterController::kSides);
  // Velocity reflects the motion achieved, not the 3 units/s asked for.
  EXPECT_NEAR(high->Velocity().z, 0, 0.5f);
}

TEST_F(ControllerTest, SlidesAlongWallsAndFallsWithoutGround) {
  Ground(10);
  Box("Wall", Vec3(0, 1, 2), Vec3(10, 2, 0.2f));
  CharacterController* cc = Player(Vec3(0, 0, 0));
  for (int i = 0; i < 50; ++i) {
    scene->Tick(0.02f);
    cc->Move(Vec3(2, -0.2f, 2) * 0.02f);  // diagonally into the wall
  }
  Vec3 p = cc->transform().Position();
  // The wall's near face is at 1.9, which less the radius of 0.4 leaves 1.5. Along x the free path
  // would be 50 * 0.04 = 2.
  EXPECT_LT(p.z, 2 - 0.1f - 0.39f);
  EXPECT_GT(p.x, 1.5f);  // kept moving along it
  cc->transform().SetPosition(Vec3(20, 0, 0));  // teleport off the ground
  // No tick runs after the teleport, so Move has to start from the new transform position and drop
  // the old grounded state.
  cc->Move(Vec3(0, -0.1f, 0));
  EXPECT_FALSE(cc->IsGrounded());
  EXPECT_NEAR(cc->transform().Position().y, -0.1f, 1e-4f);
}

TEST_F(ControllerTest, ReportsHitsSoTheOwnerCanPushBodiesAndIsHitByRays) {
  Ground();
  GameObject* crate = Box("Crate", Vec3(0, 0.5f, 2), Vec3(1), 5);
  CharacterController* cc = Player(Vec3(0, 0, 0));
  struct Pusher : Component {
    int hits = 0;
    void OnControllerColliderHit(const ControllerColliderHit& h) override {
      // The ground is reported too, but it has no Rigidbody and must be passed over.
      if (!h.rigidbody) return;
      ++hits;
      h.rigidbody->SetVelocity(h.moveDirection * 2.f);
    }
  };
  Pusher* pusher = cc->gameObject()->AddComponent<Pusher>();
  Walk(cc, 60);
  EXPECT_GT(pusher->hits, 0);
  EXPECT_GT(crate->transform().Position().z, 2.5f);
  RaycastHit hit;
  Vec3 chest = cc->transform().Position() + Vec3(0, 1, 0);
  ASSERT_TRUE(Physics::Raycast(chest + Vec3(-5, 0, 0), kRight, &hit, 10));
  EXPECT_EQ(hit.collider, cc);
}

TEST_F(ControllerTest, EntersTriggersAndIsResizableAndDisablable) {
  Ground();
  GameObject* zone = Box("Zone", Vec3(0, 1, 3), Vec3(2));
  zone->GetComponent<BoxCollider>()->SetTrigger(true);
  std::vector<std::string> log;
  zone->AddComponent<ContactLog>(&log, "zone");
  CharacterController* cc = Player(Vec3(0, 0, 0));
  Walk(cc, 60);
  EXPECT_NE(std::find(log.begin(), log.end(), "zone:tenter:Player"), log.end());

  // Shorter now: it fits under a low beam it could not pass standing.
  cc->transform().SetPosition(Vec3(10, 0, 0));
  Box("Beam", Vec3(10, 1.45f, 2), Vec3(2, 0.5f, 0.5f));
  cc->SetHeight(1.0f);
  // The centre has to follow the new height. Left at 0.9, the capsule would reach up to 1.4 and
  // hit the beam, whose underside is at 1.2.
  cc->SetCenter(Vec3(0, 0.5f, 0));
  Walk(cc, 60);
  EXPECT_GT(cc->transform().Position().z, 3.f);

  cc->SetEnabled(false);
  Vec3 before = cc->transform().Position();
  EXPECT_EQ(cc->Move(Vec3(1, 0, 0)), CharacterController::kNone);
  EXPECT_EQ(cc->transform().Position(), before);
}

}  // namespace eng::test
