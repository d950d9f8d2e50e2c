// A vehicle that dies breaks into its model's parts: physical fragments that outlive the
// vehicle, fade and go after the characters' fragment life.
#include <gtest/gtest.h>

#include "characters/FakeModelController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/vehicles/VehicleWorld.h"
#include "vehicles/CarExplosion.h"

namespace {
class WreckTest : public VehicleWorld {};
}  // namespace

// The wreck part is read right after the killing blow, while the vehicle is still there, and the
// car is checked to be gone three frames later.
TEST_F(WreckTest, DeadCarFallsApartIntoFadingFragmentsThatOutliveIt) {
  Vehicle* car = Place(SpawnItemType::VehicleSportsCar);
  ASSERT_NE(car, nullptr);
  Registry().AddSpawnedObject(car);
  Frames(5);
  auto* wreck = car->GetComponent<CarExplosion>();
  ASSERT_NE(wreck, nullptr);
  eng::Handle<Vehicle> h(car);
  // One point more than the car's health, so this single hit must kill it.
  car->TakeDamage(car->Hp() + 1);
  ASSERT_GT(wreck->fragments.size(), 8u) << "the hull is cut into several pieces, plus the wheels";
  // Copied because the list belongs to a component of the car and goes with it; the handles in the
  // copy can still be asked about the pieces.
  std::vector<eng::Handle<eng::GameObject>> pieces = wreck->fragments;
  EXPECT_TRUE(Registry().SpawnedObjects().empty());
  Frames(3);
  EXPECT_FALSE(h.Get());
  int flying = 0;
  for (const auto& p : pieces) {
    ASSERT_TRUE(p.Get()) << "fragments outlive the vehicle";
    EXPECT_TRUE(p->ActiveInHierarchy());
    EXPECT_EQ(p->transform().Parent(), nullptr);
    auto* rb = p->GetComponent<eng::Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_FALSE(rb->IsKinematic());
    flying += glm::length(rb->Velocity()) > 1.f ? 1 : 0;
  }
  EXPECT_GT(flying, int(pieces.size()) / 2) << "thrown apart";
  // With the default fadeTime of 1.5, half a second before the end leaves alpha near 1 - 1.0 /
  // 1.5, about 0.33, which is under the 0.5 limit.
  Seconds(FakeModelController::kFragmentLife - 0.5f);
  for (const auto& p : pieces) {
    ASSERT_TRUE(p.Get());
    const eng::MaterialPtr& m = p->GetComponent<eng::MeshRenderer>()->OverrideMaterial();
    ASSERT_NE(m, nullptr);
    EXPECT_LT(m->color.a, 0.5f) << "fading out";
  }
  // Passes the end of the fragment life by about half a second.
  Seconds(1);
  for (const auto& p : pieces) EXPECT_FALSE(p.Get());
}
