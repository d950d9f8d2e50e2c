/*
 * These tests check which contact and trigger callbacks objects receive, in what order and how
 * often, and which pairs are filtered out. ContactLog components append lines to a shared log; the
 * tests step the world and then count lines or compare the log's content. Where a test needs the
 * Collision data itself or has to change the scene from inside a callback, it defines a small
 * component of its own. The filter tests judge by where a ball ends up: at rest on the ground or
 * far below it.
 */
#include "engine/physics/tests/PhysicsFixture.h"

namespace eng::test {

using Lines = std::vector<std::string>;

class ContactsTest : public PhysicsFixture {
 protected:
  // Matches whole lines, so a tag, kind or name that differs in one letter counts as zero.
  size_t Count(const std::string& line) const { return size_t(std::count(log.begin(), log.end(), line)); }
  // ContactLog keeps a pointer to this vector. As a fixture member it is still alive while
  // TearDown destroys the scene.
  Lines log;
};

TEST_F(ContactsTest, CollisionEnterStayExitInOrderAndExitOnDisable) {
  GameObject* ground = Ground();
  GameObject* ball = Ball("Ball", Vec3(0, 1, 0), 0.5f);
  ball->AddComponent<ContactLog>(&log, "ball");
  ground->AddComponent<ContactLog>(&log, "ground");
  // The ball has 0.5 to fall, which takes about 16 steps, so more than 40 of the 60 are left for
  // stay lines.
  Steps(60);
  ASSERT_EQ(Count("ball:enter:Ground"), 1u);
  EXPECT_EQ(Count("ground:enter:Ball"), 1u);
  EXPECT_GT(Count("ball:stay:Ground"), 10u);
  // Both enters come first, then the stays.
  EXPECT_EQ(Lines(log.begin(), log.begin() + 2) == (Lines{"ball:enter:Ground", "ground:enter:Ball"}) ||
                Lines(log.begin(), log.begin() + 2) == (Lines{"ground:enter:Ball", "ball:enter:Ground"}),
            true);

  // Emptying the log makes the counts below cover only what happens from the disabling on.
  log.clear();
  ground->GetComponent<BoxCollider>()->SetEnabled(false);
  // The exit owed is sent at once, to both sides.
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (Lines{"ball:exit:Ground", "ground:exit:Ball"}));
  // Further steps must not send the exit a second time, nor go on reporting stays for the disabled
  // collider.
  Steps(5);
  EXPECT_EQ(Count("ball:exit:Ground"), 1u);
  EXPECT_EQ(Count("ball:stay:Ground"), 0u);
}

TEST_F(ContactsTest, CollisionCarriesContactsAndImpactVelocity) {
  Ground();
  GameObject* ball = Ball("Ball", Vec3(0, 3, 0), 0.5f);
  struct Probe : Component {
    Vec3 normal{0}, point{0}, rel{0};
    Rigidbody* other = nullptr;
    int contacts = 0;
    void OnCollisionEnter(const Collision& c) override {
      contacts = c.ContactCount();
      // The contact is read only when there is one, since GetContact(0) needs a first entry.
      if (contacts) normal = c.GetContact(0).normal, point = c.GetContact(0).point;
      rel = c.relativeVelocity;
      other = c.rigidbody;
    }
  };
  Probe* p = ball->AddComponent<Probe>();
  // The ball falls 2.5 units before touching and arrives at sqrt(2 * 9.81 * 2.5), about 7 units/s.
  // Its downward speed appears as a positive y because relativeVelocity is the other side's
  // velocity minus the receiver's own.
  Steps(60);
  ASSERT_GT(p->contacts, 0);
  EXPECT_GT(p->normal.y, 0.99f);  // from the ground towards the ball
  EXPECT_NEAR(p->point.y, 0, 0.05f);
  EXPECT_GT(p->rel.y, 5.f);       // the ground rises towards the falling ball at ~7 units/s
  EXPECT_EQ(p->other, nullptr);   // static ground
}

TEST_F(ContactsTest, TriggersReportEnterStayExitIncludingTriggerVsTrigger) {
  // A static trigger zone, a trigger carried by a kinematic body, and a dynamic ball.
  GameObject* zone = Box("Zone", Vec3(0, 0, 0), Vec3(2));
  zone->GetComponent<BoxCollider>()->SetTrigger(true);
  zone->AddComponent<ContactLog>(&log, "zone");
  // The mass gives the probe a Rigidbody. Without one, both sides would be static and the pair
  // would go unreported, as in StaticTriggerIgnoresStaticColliders.
  GameObject* probe = Box("Probe", Vec3(10, 0, 0), Vec3(0.5f), 1);
  probe->GetComponent<Rigidbody>()->SetKinematic(true);
  probe->GetComponent<BoxCollider>()->SetTrigger(true);
  probe->AddComponent<ContactLog>(&log, "probe");
  Steps(2);
  EXPECT_TRUE(log.empty());
  // The zone reaches x = 1 and the probe's half size is 0.25, so at x = 0.5 they overlap. Three
  // steps leave room for the enter and at least one stay after it.
  probe->transform().SetPosition(Vec3(0.5f, 0, 0));
  Steps(3);
  EXPECT_EQ(Count("zone:tenter:Probe"), 1u);
  EXPECT_EQ(Count("probe:tenter:Zone"), 1u);
  EXPECT_GE(Count("zone:tstay:Probe"), 1u);
  // The probe leaves by a jump with no motion in between, so the exit has to come from the overlap
  // ending, noticed in the steps that follow.
  probe->transform().SetPosition(Vec3(10, 0, 0));
  Steps(2);
  EXPECT_EQ(Count("zone:texit:Probe"), 1u);
  EXPECT_EQ(Count("probe:texit:Zone"), 1u);

  // A falling body passes through the zone: enter, then exit; it is never stopped.
  log.clear();
  Ball("Ball", Vec3(0, 3, 0), 0.25f);
  // Within 1.6 s the ball falls over 12 units, far past the zone's lower face at y = -1.
  Steps(80);
  EXPECT_EQ(Count("zone:tenter:Ball"), 1u);
  EXPECT_EQ(Count("zone:texit:Ball"), 1u);
  EXPECT_LT(scene->Find("Ball")->transform().Position().y, -3.f);
}

// The wall lies wholly inside the zone, yet neither object has a Rigidbody, so no event is due.
TEST_F(ContactsTest, StaticTriggerIgnoresStaticColliders) {
  GameObject* zone = Box("Zone", Vec3(0), Vec3(4));
  zone->GetComponent<BoxCollider>()->SetTrigger(true);
  zone->AddComponent<ContactLog>(&log, "zone");
  Box("Wall", Vec3(0), Vec3(1));
  Steps(5);
  EXPECT_TRUE(log.empty());
}

TEST_F(ContactsTest, ChildCollidersOfABodyReportToTheBodyObject) {
  Ground();
  GameObject* body = scene->CreateGameObject("Body");
  body->transform().SetPosition(Vec3(0, 2, 0));
  body->AddComponent<Rigidbody>();
  body->AddComponent<ContactLog>(&log, "body");
  // Two legs give two separate contacts with the ground. Each is reported to the leg that touches
  // and also to the object holding the Rigidbody, hence the count of 2 for both tags. The legs'
  // centres sit 0.5 below the body and their half size is 0.2, so the body comes to rest at 0.7.
  for (float x : {-1.f, 1.f}) {
    GameObject* leg = scene->CreateGameObject("Leg", &body->transform());
    leg->transform().SetLocalPosition(Vec3(x, -0.5f, 0));
    leg->AddComponent<BoxCollider>(Vec3(0), Vec3(0.4f));
    leg->AddComponent<ContactLog>(&log, "leg");
  }
  Steps(80);
  EXPECT_EQ(Count("body:enter:Ground"), 2u);  // one per child collider
  EXPECT_EQ(Count("leg:enter:Ground"), 2u);
  // A compound with two legs stands level on the ground.
  EXPECT_NEAR(body->transform().Position().y, 0.7f, 0.05f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(1, 5, 0), -kUp, &hit));
  // The hit names the child's collider but the parent's Rigidbody, so code that wants the moving
  // object must use the rigidbody field.
  EXPECT_EQ(hit.collider->gameObject()->Name(), "Leg");
  EXPECT_EQ(hit.rigidbody, body->GetComponent<Rigidbody>());
}

TEST_F(ContactsTest, DestroyDuringCallbacksIsSafe) {
  // Each ball's first contact destroys the object it hit, at once, or itself; some disable.
  struct Wrecker : Component {
    int mode = 0;
    // The callback changes the scene while contacts are still being delivered, so the world must
    // cope with either side of a pair vanishing or losing its collider. Nothing may touch a member
    // after the object destroys itself.
    void OnCollisionEnter(const Collision& c) override {
      if (mode == 0)
        GetScene()->DestroyImmediate(c.gameObject);
      else if (mode == 1)
        GetScene()->DestroyImmediate(gameObject());  // `this` is gone after this line
      else
        c.collider->SetEnabled(false);
    }
    void OnCollisionStay(const Collision& c) override { GetScene()->Destroy(c.gameObject); }
  };
  Ground();
  for (int i = 0; i < 30; ++i) {
    GameObject* a = Box("Plate" + std::to_string(i), Vec3(i * 2.f, 0.25f, 0), Vec3(1, 0.5f, 1), 1);
    GameObject* b = Ball("Ball" + std::to_string(i), Vec3(i * 2.f, 1.5f, 0), 0.4f);
    a->AddComponent<ContactLog>(&log, "plate");
    // The shifted index gives a ball and its plate different modes: for i = 4 the ball gets 1 and
    // the plate 2. Over i the three combinations 0 with 1, 1 with 2 and 2 with 0 come round in
    // turn.
    b->AddComponent<Wrecker>()->mode = i % 3;
    a->AddComponent<Wrecker>()->mode = (i + 1) % 3;
  }
  Steps(120);
  // Still a working world: a new ball lands on a new ground.
  Box("NewGround", Vec3(0, -0.5f, 20), Vec3(4, 1, 4));
  // It gets a ground of its own because the plates start out touching the first one, so a Wrecker
  // may have destroyed or disabled that.
  GameObject* last = Ball("Last", Vec3(0, 2, 20), 0.5f);
  Steps(80);
  EXPECT_NEAR(last->transform().Position().y, 0.5f, 0.05f);
}

TEST_F(ContactsTest, IgnoredPairsAndLayersPassThrough) {
  struct Case {
    const char* name;
    int ballLayer;
    bool ignorePair, ignoreLayer;
    bool landsOnGround;
  };
  const Case cases[] = {
      {"plain", 0, false, false, true},
      {"pair ignored", 0, true, false, false},
      {"layers ignored", 10, false, true, false},
      {"other layer ignored", 11, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebuilding the scene gives each case a fresh world, and SetUp also resets the layer matrix.
    // Otherwise the ignored layer pair of one case would carry over into the next.
    TearDown();
    SetUp();
    GameObject* ground = Ground();
    if (c.ignoreLayer) Physics::IgnoreLayerCollision(0, 10);
    GameObject* ball = Ball("Ball", Vec3(0, 1, 0), 0.5f, 1, c.ballLayer);
    if (c.ignorePair)
      Physics::IgnoreCollision(ball->GetComponent<Collider>(), ground->GetComponent<Collider>());
    // The 60 steps are 1.2 s, enough to fall about 7 units. A ball that passes through is then
    // near y = -6, well clear of the -2 limit.
    Steps(60);
    float y = ball->transform().Position().y;
    if (c.landsOnGround)
      EXPECT_NEAR(y, 0.5f, 0.05f);
    else
      EXPECT_LT(y, -2.f);
  }
}

TEST_F(ContactsTest, IgnoreLiftedAtRunTimeCollidesAgain) {
  GameObject* ground = Ground();
  GameObject* ball = Ball("Ball", Vec3(0, 0.5f, 0), 0.5f);
  // Without gravity the ball stays touching the ground while the pair is ignored. Lifting the
  // ignore must therefore bring back a pair whose bounds already overlap, with no fresh approach
  // to trigger it.
  ball->GetComponent<Rigidbody>()->SetUseGravity(false);
  Collider* a = ball->GetComponent<Collider>();
  Collider* b = ground->GetComponent<Collider>();
  Physics::IgnoreCollision(a, b);
  EXPECT_TRUE(world->IsCollisionIgnored(a, b));
  Steps(2);
  ball->GetComponent<Rigidbody>()->SetUseGravity(true);
  Physics::IgnoreCollision(a, b, false);
  // If the pair did not come back, the ball would now drop through the ground, as in the ignored
  // cases above.
  Steps(60);
  EXPECT_NEAR(ball->transform().Position().y, 0.5f, 0.05f);
}

}  // namespace eng::test
