#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/PhysicsParticleQuery.h"
#include "engine/physics/BoxCollider.h"

using namespace eng;

// Particles falling on a physics box report it as the struck object, and stop at its top.
TEST(PhysicsParticles, HitCollidersThroughThePhysicsWorld) {
  Time::Reset();
  Scene s;
  GameObject* ground = s.CreateGameObject("Floor");
  ground->AddComponent<BoxCollider>(Vec3(0), Vec3(20, 1, 20));
  ground->transform().SetPosition({0, -0.5f, 0});
  UsePhysicsForParticles(s);

  GameObject* fx = s.CreateGameObject("Fx");
  fx->transform().SetPosition({0, 3, 0});
  fx->transform().SetEulerAngles({90, 0, 0});  // forward points down
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->collision = true;
  ps->rateOverTime = 0;
  ps->coneAngle = 5;
  ps->startSpeedMin = ps->startSpeedMax = 8;
  ps->startLifetimeMin = ps->startLifetimeMax = 3;
  ps->looping = false;
  s.Tick(1 / 60.f);  // the collider joins the world
  ps->Emit(10);
  int events = 0;
  std::vector<ParticleCollisionEvent> out;
  for (int i = 0; i < 60; ++i) {
    s.Tick(1 / 60.f);
    out.clear();
    events += ps->GetCollisionEvents(ground, out);
    for (const Particle& p : ps->Particles()) ASSERT_GE(p.position.y, -0.05f) << "a particle went through the floor";
  }
  EXPECT_GT(events, 0);
}
