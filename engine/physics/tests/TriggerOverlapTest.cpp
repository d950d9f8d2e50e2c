// Trigger pairs: one overlap test per pair instead of contact points, against concave meshes,
// through sleep and wake, and only for pairs somebody listens to.
#include "engine/physics/CompoundBoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/tests/PhysicsFixture.h"

namespace eng::test {

namespace {
// Hears entries and exits only, as an attack range does.
struct EnterExitCounter : Component {
  int enters = 0, exits = 0;
  void OnTriggerEnter(Collider&) override { ++enters; }
  void OnTriggerExit(Collider&) override { ++exits; }
};

// A U-shaped channel along Z: a floor 4 wide at y = 0 and walls 2 high at x = -2 and x = 2.
void UMesh(std::vector<Vec3>& v, std::vector<int>& i) {
  v = {{-2, 0, -1}, {2, 0, -1}, {2, 0, 1}, {-2, 0, 1},    // floor
       {-2, 2, -1}, {-2, 2, 1}, {2, 2, -1}, {2, 2, 1}};  // wall tops
  i = {0, 1, 2, 0, 2, 3,   // floor
       0, 3, 5, 0, 5, 4,   // left wall
       1, 6, 7, 1, 7, 2};  // right wall
}
}  // namespace

class TriggerOverlapTest : public PhysicsFixture {
 protected:
  size_t Count(const std::string& line) const { return size_t(std::count(log.begin(), log.end(), line)); }

  // A kinematic body carrying a trigger sphere on a child, as a character carries its range;
  // the range logs every trigger callback unless it hears only entries and exits.
  GameObject* Probe(const Vec3& pos, float radius, bool logStays = true) {
    GameObject* root = scene->CreateGameObject("Probe");
    root->transform().SetPosition(pos);
    root->AddComponent<Rigidbody>()->SetKinematic(true);
    GameObject* range = scene->CreateGameObject("Range", &root->transform());
    range->AddComponent<SphereCollider>(radius)->SetTrigger(true);
    if (logStays) range->AddComponent<ContactLog>(&log, "range");
    return root;
  }

  std::vector<std::string> log;
};

TEST_F(TriggerOverlapTest, SphereAgainstAConcavePieceEntersOnceStaysAndExitsThroughSleepAndWake) {
  // A parked kinematic piece with its concave mesh, or a dynamic one (its hull) resting on the
  // ground; a range that takes stays, or one that hears entries and exits only.
  for (bool dynamic : {false, true})
    for (bool stays : {true, false}) {
      SCOPED_TRACE(std::string(dynamic ? "dynamic piece, " : "parked piece, ") + (stays ? "stays" : "no stays"));
      TearDown();
      SetUp();
      log.clear();
      Ground();
      GameObject* piece = scene->CreateGameObject("Piece");
      piece->transform().SetPosition(Vec3(0, dynamic ? 0.05f : 0.f, 0));
      std::vector<Vec3> v;
      std::vector<int> idx;
      UMesh(v, idx);
      piece->AddComponent<MeshCollider>()->SetMesh(v, idx);
      auto* body = piece->AddComponent<Rigidbody>();
      body->SetKinematic(!dynamic);
      // In the channel's hollow, clear of its floor and walls: inside its box and its hull, but
      // a concave piece is only its surface.
      GameObject* probe = Probe(Vec3(0, 1, 0), 0.3f, stays);
      auto* counter = probe->AddComponent<EnterExitCounter>();
      Steps(5);
      if (!dynamic) {
        EXPECT_EQ(counter->enters, 0);
      }
      // Against the right wall: one enter, then a stay every step to whoever takes them.
      probe->transform().SetPosition(Vec3(1.8f, 1, 0));
      Steps(10);
      EXPECT_EQ(counter->enters, 1);
      EXPECT_EQ(Count("range:tenter:Piece"), stays ? 1u : 0u);
      EXPECT_GE(Count("range:tstay:Piece"), stays ? 8u : 0u);
      // Asleep (a parked piece after a few still steps, a dynamic one once it settled): the
      // overlap holds, nothing enters again.
      Steps(dynamic ? 150 : 10);
      if (dynamic) {
        EXPECT_TRUE(body->IsSleeping());
      }
      size_t stayCount = Count("range:tstay:Piece");
      Steps(5);
      EXPECT_EQ(Count("range:tstay:Piece"), stays ? stayCount + 5 : 0u);
      // Woken (moved a little, or woken as a body), still overlapping: stays go on, no new enter.
      if (dynamic)
        body->WakeUp();
      else
        piece->transform().SetPosition(Vec3(0, 0, 0.05f));
      Steps(5);
      EXPECT_EQ(counter->enters, 1);
      EXPECT_EQ(counter->exits, 0);
      EXPECT_EQ(Count("range:tstay:Piece"), stays ? stayCount + 10 : 0u);
      // Off the surface but still within the piece's bounds (the parked piece's hollow, just
      // clear of the dynamic one's hull): one exit, and quiet after.
      probe->transform().SetPosition(dynamic ? Vec3(2.4f, 1, 0) : Vec3(0, 1, 0));
      Steps(5);
      EXPECT_EQ(counter->exits, 1);
      EXPECT_EQ(counter->enters, 1);
      EXPECT_EQ(Count("range:texit:Piece"), stays ? 1u : 0u);
      EXPECT_EQ(Count("range:tstay:Piece"), stays ? stayCount + 10 : 0u);
      // Back against the wall, then the piece goes away: enter again, and an exit.
      probe->transform().SetPosition(Vec3(1.8f, 1, 0.05f));
      Steps(2);
      EXPECT_EQ(counter->enters, 2);
      scene->DestroyImmediate(piece);
      Steps(2);
      EXPECT_EQ(counter->exits, 2);
    }
}

TEST_F(TriggerOverlapTest, ShapesMeetWhereTheyTouchAndNotWhereTheirBoxesDo) {
  // A trigger sphere of radius 1 at the origin against shapes placed by their surface distance
  // (positive: apart). Boxes that overlap in their bounds but not in shape must not meet.
  struct Case {
    const char* name;
    std::function<void(GameObject&)> add;
    Vec3 pos;
    Quat rot;
    bool meets;
  };
  const Quat turned = QuatFromEuler(Vec3(0, 0, 45));
  const std::vector<Case> cases = {
      {"sphere apart", [](GameObject& g) { g.AddComponent<SphereCollider>(0.5f); }, Vec3(1.6f, 0, 0), Quat(1, 0, 0, 0), false},
      {"sphere touching", [](GameObject& g) { g.AddComponent<SphereCollider>(0.5f); }, Vec3(1.45f, 0, 0), Quat(1, 0, 0, 0), true},
      {"box corner near", [](GameObject& g) { g.AddComponent<BoxCollider>(Vec3(0), Vec3(1)); }, Vec3(1.3f, 1.3f, 0), Quat(1, 0, 0, 0), false},
      {"box face touching", [](GameObject& g) { g.AddComponent<BoxCollider>(Vec3(0), Vec3(1)); }, Vec3(1.45f, 0, 0), Quat(1, 0, 0, 0), true},
      {"turned box apart", [](GameObject& g) { g.AddComponent<BoxCollider>(Vec3(0), Vec3(1)); }, Vec3(1.8f, 0, 0), turned, false},
      {"turned box touching", [](GameObject& g) { g.AddComponent<BoxCollider>(Vec3(0), Vec3(1)); }, Vec3(1.65f, 0, 0), turned, true},
      {"boxes around a gap", [](GameObject& g) {
         // Two posts with a gap the sphere sits in: the compound's box holds the sphere.
         g.AddComponent<CompoundBoxCollider>(std::vector<CompoundBoxCollider::Box>{
             {Vec3(-1.6f, 0, 0), Vec3(0.4f, 2, 0.4f), Quat(1, 0, 0, 0)}, {Vec3(1.6f, 0, 0), Vec3(0.4f, 2, 0.4f), Quat(1, 0, 0, 0)}});
       }, Vec3(0), Quat(1, 0, 0, 0), false},
      {"boxes, one post touching", [](GameObject& g) {
         g.AddComponent<CompoundBoxCollider>(std::vector<CompoundBoxCollider::Box>{
             {Vec3(-1.6f, 0, 0), Vec3(0.4f, 2, 0.4f), Quat(1, 0, 0, 0)}, {Vec3(1.15f, 0, 0), Vec3(0.4f, 2, 0.4f), Quat(1, 0, 0, 0)}});
       }, Vec3(0), Quat(1, 0, 0, 0), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    log.clear();
    GameObject* other = scene->CreateGameObject("Other");
    other->transform().SetPositionAndRotation(c.pos, c.rot);
    c.add(*other);
    Probe(Vec3(0), 1.f);
    Steps(2);
    EXPECT_EQ(Count("range:tenter:Other"), c.meets ? 1u : 0u);
  }
}

TEST_F(TriggerOverlapTest, APairNobodyListensToIsNotKeptUntilSomeoneDoes) {
  GameObject* zone = Box("Zone", Vec3(0), Vec3(2));
  zone->GetComponent<BoxCollider>()->SetTrigger(true);
  GameObject* crate = Box("Crate", Vec3(0.5f, 0, 0), Vec3(0.5f), 1);
  crate->GetComponent<Rigidbody>()->SetUseGravity(false);
  Steps(3);
  EXPECT_EQ(world->ContactPairCount(), 0u);
  zone->AddComponent<ContactLog>(&log, "zone");
  Steps(2);
  EXPECT_EQ(world->ContactPairCount(), 1u);
  EXPECT_EQ(Count("zone:tenter:Crate"), 1u);
  EXPECT_GE(Count("zone:tstay:Crate"), 1u);
}

}  // namespace eng::test
