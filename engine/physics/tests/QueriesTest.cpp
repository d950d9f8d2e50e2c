/*
 * These tests check raycasts, sphere casts, overlap tests and the listing of static geometry
 * against three boxes in a row along +Z. SetUp places them, and the tests vary layer mask, trigger
 * handling, distance and shape, comparing names and distances. No test steps the world: queries
 * have to see colliders as soon as they are added, changed or disabled.
 */
#include "engine/physics/tests/PhysicsFixture.h"

namespace eng::test {

class QueriesTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    // The base must run first, because Box needs the scene it creates.
    PhysicsFixture::SetUp();
    // Along +Z from the origin: a trigger at 3, a box on layer 8 at 5, a box on layer 9 at 8.
    GameObject* t = Box("Trigger", Vec3(0, 0, 3), Vec3(1));
    t->GetComponent<BoxCollider>()->SetTrigger(true);
    // The boxes have half size 0.5, so a ray from the origin meets the trigger at 2.5, this box at
    // 4.5 and the next at 7.5. The trigger stays on layer 0.
    Box("Layer8", Vec3(0, 0, 5), Vec3(1), 0, 8);
    Box("Layer9", Vec3(0, 0, 8), Vec3(1), 0, 9);
  }
};

TEST_F(QueriesTest, RaycastHonoursMaskAndTriggerInteraction) {
  struct Case {
    uint32_t mask;
    QueryTriggerInteraction qti;
    bool globalTriggers;
    const char* expected;  // nullptr: no hit
    float distance;
  };
  // Collide and Ignore override the world's setting, and UseGlobal follows it. The mask applies as
  // well: with bits 9 and 0 the trigger on layer 0 is the nearest match, and with bit 12 nothing
  // is left to hit.
  const Case cases[] = {
      {Physics::kAllLayers, QueryTriggerInteraction::Collide, false, "Trigger", 2.5f},
      {Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, true, "Trigger", 2.5f},
      {Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, false, "Layer8", 4.5f},
      {Physics::kAllLayers, QueryTriggerInteraction::Ignore, true, "Layer8", 4.5f},
      {Layers::Bit(9), QueryTriggerInteraction::Ignore, true, "Layer9", 7.5f},
      {Layers::Bit(9) | Layers::Bit(0), QueryTriggerInteraction::Collide, true, "Trigger", 2.5f},
      {Layers::Bit(12), QueryTriggerInteraction::Collide, true, nullptr, 0},
  };
  for (const Case& c : cases) {
    world->SetQueriesHitTriggers(c.globalTriggers);
    RaycastHit hit;
    bool found = Physics::Raycast(Vec3(0), kForward, &hit, 100, c.mask, c.qti);
    SCOPED_TRACE(c.expected ? c.expected : "none");
    ASSERT_EQ(found, c.expected != nullptr);
    // With no hit there is nothing in the result to compare.
    if (!found) continue;
    EXPECT_EQ(hit.gameObject->Name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    // The ray starts at the origin and runs along +Z, so the hit point's z equals the distance.
    // The normal faces back towards the start.
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
  }
}

TEST_F(QueriesTest, RaycastRespectsMaxDistanceAndListsAllHitsInOrder) {
  // The nearest face is at 2.5, so 2.4 falls short of it whether or not triggers count. The call
  // also shows that a caller may pass no result struct.
  EXPECT_FALSE(Physics::Raycast(Vec3(0), kForward, nullptr, 2.4f));
  auto all = Physics::RaycastAll(Vec3(0), kForward, 100, Physics::kAllLayers, QueryTriggerInteraction::Collide);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].gameObject->Name(), "Trigger");
  EXPECT_EQ(all[1].gameObject->Name(), "Layer8");
  EXPECT_EQ(all[2].gameObject->Name(), "Layer9");
  // The limit of 6 leaves out the box at 7.5, and Ignore leaves out the trigger.
  auto solid = Physics::RaycastAll(Vec3(0), kForward, 6, Physics::kAllLayers, QueryTriggerInteraction::Ignore);
  ASSERT_EQ(solid.size(), 1u);
  EXPECT_EQ(solid[0].gameObject->Name(), "Layer8");
}

TEST_F(QueriesTest, SphereCastTouchesEarlierThanTheRay) {
  // This box spans x from 0.7 to 0.9, so the ray along x = 0 misses it while a sphere of radius
  // 0.75 does not. The sphere touches its front edge when its centre is at about z = 1.4 -
  // sqrt(0.75² - 0.7²) = 1.13.
  Box("Offset", Vec3(0.8f, 0, 1.5f), Vec3(0.2f));
  RaycastHit ray, sphere;
  ASSERT_TRUE(Physics::Raycast(Vec3(0), kForward, &ray, 100, Physics::kAllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(ray.gameObject->Name(), "Layer8");
  ASSERT_TRUE(Physics::SphereCast(Vec3(0), 0.75f, kForward, &sphere, 100, Physics::kAllLayers,
                                  QueryTriggerInteraction::Ignore));
  EXPECT_EQ(sphere.gameObject->Name(), "Offset");
  EXPECT_LT(sphere.distance, 1.5f);
}

TEST_F(QueriesTest, OverlapsFilterByLayerAndTriggersAndHandleRotation) {
  // Sorts the names, so the comparisons do not depend on the order in which the query returns
  // colliders.
  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> n;
    for (Collider* c : cs) n.push_back(c->gameObject()->Name());
    std::sort(n.begin(), n.end());
    return n;
  };
  using V = std::vector<std::string>;
  // The sphere covers z from 2.8 to 5.2, which reaches into the trigger and the layer 8 box but
  // not the one starting at 7.5.
  EXPECT_EQ(names(Physics::OverlapSphere(Vec3(0, 0, 4), 1.2f)), (V{"Layer8", "Trigger"}));
  EXPECT_EQ(names(Physics::OverlapSphere(Vec3(0, 0, 4), 1.2f, Physics::kAllLayers, QueryTriggerInteraction::Ignore)),
            (V{"Layer8"}));
  EXPECT_EQ(names(Physics::OverlapSphere(Vec3(0, 0, 4), 1.2f, Layers::Bit(0))), (V{"Trigger"}));
  EXPECT_TRUE(Physics::CheckSphere(Vec3(0, 0, 8), 0.6f));
  EXPECT_FALSE(Physics::CheckSphere(Vec3(0, 3, 8), 0.6f));
  // A long thin box along X misses the boxes on the Z axis until it is turned onto that axis.
  Vec3 half(4, 0.1f, 0.1f);
  // Unturned, the box covers z from 6.4 to 6.6, inside the gap between 5.5 and 7.5. Turned by 90
  // degrees about y it covers 2.5 to 10.5 and meets all three.
  EXPECT_TRUE(Physics::OverlapBox(Vec3(0, 0, 6.5f), half).empty());
  EXPECT_EQ(names(Physics::OverlapBox(Vec3(0, 0, 6.5f), half, QuatFromEuler(Vec3(0, 90, 0)))),
            (V{"Layer8", "Layer9", "Trigger"}));
}

TEST_F(QueriesTest, CollidersAddedOrRemovedAtRunTimeAreSeen) {
  GameObject* late = Box("Late", Vec3(0, 0, 1), Vec3(0.5f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0), kForward, &hit));
  EXPECT_EQ(hit.gameObject, late);
  // Disabling must take effect on the very next query, again without a step.
  late->GetComponent<BoxCollider>()->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast(Vec3(0), kForward, &hit, 100, Physics::kAllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.gameObject->Name(), "Layer8");
}

TEST_F(QueriesTest, StaticTrianglesCoverStaticSolidsOnTheMask) {
  std::vector<Vec3> v;
  std::vector<int> idx;
  world->CollectStaticTriangles(Layers::Bit(8) | Layers::Bit(9), v, idx);
  EXPECT_EQ(idx.size(), 2u * 36u);  // two boxes, twelve triangles each; the trigger is left out
  // The cast turns a negative index into a huge value, so this one comparison checks both ends of
  // the range.
  for (int i : idx) ASSERT_LT(size_t(i), v.size());
  int count = 0;
  world->ForEachStaticCollider([&](Collider&) { ++count; });
  // Unlike the triangle listing above, this visit takes no layer mask and includes the trigger,
  // hence three.
  EXPECT_EQ(count, 3);
}

}  // namespace eng::test
