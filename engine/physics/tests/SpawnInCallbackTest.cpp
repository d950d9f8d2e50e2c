#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace eng;

namespace {

// On every contact it makes a new falling body with a collider, as hit effects and shells do.
class Spawner : public Component {
 public:
  int made = 0;
  void OnCollisionEnter(const Collision&) override {
    for (int i = 0; i < 20; ++i) {
      GameObject* go = GetScene()->CreateGameObject("debris");
      go->transform().SetPosition(transform().Position() + Vec3(0, 2 + i, 0));
      go->AddComponent<SphereCollider>(0.2f);
      go->AddComponent<Rigidbody>();
      ++made;
    }
    GetScene()->Destroy(gameObject());
  }
};

}  // namespace

// Objects with colliders and bodies may be made (and destroyed) inside contact callbacks.
TEST(PhysicsCallbacks, NewBodiesInsideAContactCallback) {
  Time::Reset();
  Scene s;
  GameObject* ground = s.CreateGameObject("ground");
  ground->AddComponent<BoxCollider>(Vec3(0), Vec3(50, 1, 50));
  std::vector<Spawner*> spawners;
  for (int i = 0; i < 10; ++i) {
    GameObject* b = s.CreateGameObject("ball");
    b->transform().SetPosition({float(i) * 2 - 10, 1.2f + 0.1f * i, 0});
    b->AddComponent<SphereCollider>(0.5f);
    b->AddComponent<Rigidbody>();
    spawners.push_back(b->AddComponent<Spawner>());
  }
  for (int f = 0; f < 180; ++f) s.Tick(1 / 60.f);
  size_t debris = 0;
  for (Transform* r : s.Roots()) debris += r->gameObject()->Name() == "debris";
  EXPECT_GE(debris, 200u);
}

namespace {
// A system the scene has not made yet, created by the first object that needs it.
class LateSystem : public SceneSystem {
 public:
  explicit LateSystem(Scene&) {}
  void OnFixedStep(float) override { ++steps; }
  int steps = 0;
};

class MakesASystem : public Component {
 public:
  void OnCollisionEnter(const Collision&) override { GetScene()->System<LateSystem>(); }
};
}  // namespace

// The first sound or particle system made in a contact callback creates its scene system while
// the scene is walking its systems.
TEST(PhysicsCallbacks, ASystemCreatedInsideAContactCallback) {
  Time::Reset();
  Scene s;
  GameObject* ground = s.CreateGameObject("ground");
  ground->AddComponent<BoxCollider>(Vec3(0), Vec3(50, 1, 50));
  GameObject* b = s.CreateGameObject("ball");
  b->transform().SetPosition({0, 1.2f, 0});
  b->AddComponent<SphereCollider>(0.5f);
  b->AddComponent<Rigidbody>();
  b->AddComponent<MakesASystem>();
  for (int f = 0; f < 120; ++f) s.Tick(1 / 60.f);
  ASSERT_NE(s.FindSystem<LateSystem>(), nullptr);
  EXPECT_GT(s.FindSystem<LateSystem>()->steps, 10);
}
