/*
 * Steps particle systems by hand through Simulate and checks emission, stopping, looping,
 * collisions and seeded repeatability. MakeSystem hands most tests a halted, empty system, so they
 * set its fields before Play or Emit starts anything. The collision tests register a GroundPlane
 * with the scene's ParticleWorld before simulating. Hits then come back in two ways: as events
 * read from the system, and as messages that HitRecorder components store on both objects.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleWorld.h"

namespace eng {
namespace {

// A flat ground at y = 0 that belongs to one object.
class GroundPlane : public IParticleCollisionQuery {
 public:
  // The object is borrowed, not owned. It is reported as the struck object, and the collision test
  // asks for events by it.
  explicit GroundPlane(GameObject* ground) : ground_(ground) {}
  // Only a downward crossing counts: the segment must start at or above 0 and end below it, which
  // also keeps the divisor above zero. From y = 0.3 to y = -0.1, t = 0.3 / 0.4 = 0.75, and the hit
  // point lands at y = 0.
  bool SegmentCast(const Vec3& from, const Vec3& to, uint32_t, ParticleHit& hit) const override {
    ++casts;
    if (from.y < 0 || to.y >= 0) return false;
    float t = from.y / (from.y - to.y);
    hit.point = from + (to - from) * t;
    hit.normal = {0, 1, 0};
    hit.object = ground_;
    hit.fraction = t;
    return true;
  }
  // Mutable because SegmentCast is const. It goes up before the early return, so casts that miss
  // are counted too.
  mutable int casts = 0;

 private:
  GameObject* ground_;
};

// Records the particle-collision messages an object receives.
class HitRecorder : public Component {
 public:
  void OnParticleCollision(GameObject& other) override { hits.push_back(other.Name()); }
  std::vector<std::string> hits;
};

// A new system plays on awake, so it is stopped and cleared here to let each test configure it
// from rest.
ParticleSystem* MakeSystem(Scene& s, Vec3 pos = {0, 2, 0}) {
  GameObject* go = s.CreateGameObject("Fx");
  go->transform().SetPosition(pos);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->Stop(true);
  return ps;
}

TEST(ParticleSystem, StoppedCallbackRunsOnceWhenTheLastParticleIsGone) {
  Scene s;
  ParticleSystem* ps = MakeSystem(s);
  int calls = 0;
  ps->SetStoppedCallback([&](ParticleSystem&) { ++calls; });
  ps->looping = false;
  ps->duration = 0.5f;
  ps->rateOverTime = 20;
  ps->startLifetimeMin = ps->startLifetimeMax = 0.3f;
  ps->Play();
  // 11 steps of 0.05 s reach 0.55 s, a full step past the end of emission, so float rounding at
  // 0.5 s cannot matter. Particles born near 0.5 s live until about 0.8 s, and the ten steps after
  // the checks run to 1.05 s.
  for (int i = 0; i < 11; ++i) ps->Simulate(0.05f);  // just past the 0.5 s of emission
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_TRUE(ps->IsAlive()) << "particles emitted last are still flying";
  EXPECT_EQ(calls, 0);
  for (int i = 0; i < 10; ++i) ps->Simulate(0.05f);
  EXPECT_FALSE(ps->IsAlive());
  EXPECT_EQ(calls, 1);
  for (int i = 0; i < 10; ++i) ps->Simulate(0.05f);
  EXPECT_EQ(calls, 1) << "once per rest";

  ps->Play();  // replays from a pool: the callback is due again
  ps->Simulate(0.05f);
  ps->Stop(true);
  EXPECT_EQ(calls, 2) << "stopping with clear rests at once";
}

TEST(ParticleSystem, LoopingKeepsEmittingAndDurationChangesAtRunTime) {
  Scene s;
  ParticleSystem* ps = MakeSystem(s);
  bool stopped = false;
  ps->SetStoppedCallback([&](ParticleSystem&) { stopped = true; });
  ps->rateOverTime = 0;
  // With the rate at zero, the bursts alone set the counts. The 10 s lifetime outlasts the test,
  // so the count can only grow.
  ps->bursts = {{0.f, 5}, {0.25f, 3}};
  ps->duration = 0.5f;
  ps->startLifetimeMin = ps->startLifetimeMax = 10;
  ps->Play();
  ps->Simulate(0.1f);
  EXPECT_EQ(ps->ParticleCount(), 5);
  ps->Simulate(0.2f);
  EXPECT_EQ(ps->ParticleCount(), 8);
  // Total time is now 0.1 + 0.2 + 0.25 = 0.55 s, which is 0.05 s into the second cycle: 8 + 5 =
  // 13.
  ps->Simulate(0.25f);  // into the second cycle: its first burst
  EXPECT_EQ(ps->ParticleCount(), 13);
  ps->duration = 2.f;  // a longer cycle from now on
  ps->looping = false;
  // 40 steps add 2 s to the 0.05 s already spent in this cycle, just past its new 2 s length. The
  // burst at 0.25 s falls inside: 13 + 3 = 16.
  for (int i = 0; i < 40; ++i) ps->Simulate(0.05f);
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_EQ(ps->ParticleCount(), 16) << "the second cycle's burst at 0.25 s, then no more";
  // The callback waits for the last particle, and these still have most of their 10 s left.
  EXPECT_FALSE(stopped);
  ps->Simulate(0);  // a paused frame changes nothing
  EXPECT_EQ(ps->ParticleCount(), 16);
}

TEST(ParticleSystem, CollisionsWithTheGroundProduceEventsAndMessagesPerObject) {
  Scene s;
  GameObject* ground = s.CreateGameObject("Ground");
  auto* groundRec = ground->AddComponent<HitRecorder>();
  GroundPlane plane(ground);
  s.System<ParticleWorld>().SetCollisionQuery(&plane);

  ParticleSystem* ps = MakeSystem(s, {0, 1, 0});
  auto* selfRec = ps->gameObject()->AddComponent<HitRecorder>();
  ps->gameObject()->transform().SetEulerAngles({90, 0, 0});  // forward points down
  ps->collision = true;
  ps->bounce = 0.5f;
  ps->rateOverTime = 0;
  ps->coneAngle = 10;
  // At speed 10 a step of 0.02 s moves a particle about 0.2, so the ground 1 below is reached
  // after roughly 5 of the 20 steps.
  ps->startSpeedMin = ps->startSpeedMax = 10;
  ps->startLifetimeMin = ps->startLifetimeMax = 5;
  ps->Emit(20);
  int steps = 0, eventsSeen = 0;
  std::vector<ParticleCollisionEvent> events;
  for (; steps < 20; ++steps) {
    ps->Simulate(0.02f);
    events.clear();
    int n = ps->GetCollisionEvents(ground, events);
    // The ground is the only object the query can report, so its events must be the whole list.
    EXPECT_EQ(n, int(ps->CollisionEvents().size()));
    for (const auto& e : events) {
      EXPECT_NEAR(e.intersection.y, 0, 1e-4f);
      EXPECT_EQ(e.normal, Vec3(0, 1, 0));
      EXPECT_LT(e.velocity.y, 0) << "the velocity before the hit";
      EXPECT_EQ(e.other.Get(), ground);
    }
    eventsSeen += n;
    for (const Particle& p : ps->Particles()) EXPECT_GE(p.position.y, 0) << "no particle passes the ground";
  }
  EXPECT_EQ(eventsSeen, 20) << "each particle hit once, then bounced up";
  // One message per step with hits, to both sides.
  EXPECT_FALSE(groundRec->hits.empty());
  EXPECT_EQ(groundRec->hits.size(), selfRec->hits.size());
  // Particles that land in the same step share one message, so 20 hits give fewer than 20
  // messages.
  EXPECT_LT(groundRec->hits.size(), 20u);
  for (const auto& h : groundRec->hits) EXPECT_EQ(h, "Fx");
  for (const auto& h : selfRec->hits) EXPECT_EQ(h, "Ground");

  // Without a query, or with collision off, particles are not tested against the world.
  ps->Clear();
  ps->collision = false;
  // The plane is still registered and has counted earlier casts, so the check compares with a
  // saved count and not with zero.
  int before = plane.casts;
  ps->Emit(5);
  ps->Simulate(0.2f);
  EXPECT_EQ(plane.casts, before);
  EXPECT_TRUE(ps->CollisionEvents().empty());
}

TEST(ParticleSystem, LifetimeLossKillsParticlesAtTheHit) {
  Scene s;
  GameObject* ground = s.CreateGameObject("Ground");
  GroundPlane plane(ground);
  s.System<ParticleWorld>().SetCollisionQuery(&plane);
  ParticleSystem* ps = MakeSystem(s, {0, 0.5f, 0});
  ps->gameObject()->transform().SetEulerAngles({90, 0, 0});
  ps->collision = true;
  ps->lifetimeLoss = 1;
  ps->startSpeedMin = ps->startSpeedMax = 5;
  ps->startLifetimeMin = ps->startLifetimeMax = 5;
  ps->Emit(10);
  // Half a second is far below the 5 s lifetime, so an empty system can only come from the loss at
  // the hit.
  for (int i = 0; i < 10; ++i) ps->Simulate(0.05f);
  EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST(ParticleSystem, SameSeedSameParticles) {
  auto run = [] {
    // Seeding comes before the system exists, because it plays on awake and may draw numbers from
    // then on.
    Random::Seed(1234);
    Scene s;
    GameObject* go = s.CreateGameObject("Fx");
    auto* ps = go->AddComponent<ParticleSystem>();  // plays on awake with its defaults
    ps->gravityModifier = 1;
    ps->startSpeedMin = 1;
    ps->startSpeedMax = 4;
    for (int i = 0; i < 30; ++i) ps->Simulate(1 / 60.f);
    // The lambda returns a copy of the particles, which outlives the scene destroyed here.
    return ps->Particles();
  };
  auto a = run(), b = run();
  ASSERT_EQ(a.size(), b.size());
  // Without this, two empty runs would pass as equal.
  ASSERT_GT(a.size(), 0u);
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_EQ(a[i].velocity, b[i].velocity);
  }
}

}  // namespace
}  // namespace eng
