// The component cache: where each table looks, remembered misses, and that no entry ever
// answers with a destroyed component or for a newer object.
#include <gtest/gtest.h>

#include "core/pool/Cache.h"
#include "tests/core/pool/PoolTestScene.h"

namespace {

/// Stands for a collider: the cache keys by any component.
class ShapeKey : public eng::Component {};

class Target : public eng::Component, public ITargetable {
 public:
  CharacterParty Party() const override { return CharacterParty::Enemy; }
  void SetParty(CharacterParty) override {}
  eng::Transform& Tf() const override { return transform(); }
  int Hp() const override { return 100; }
  bool IsDead() const override { return false; }
  void TakeDamage(int) override {}
};

class Marker : public eng::Component {};

using CacheTest = PoolTestScene;

TEST_F(CacheTest, EachTableSearchesTheObjectOrAlsoItsParents) {
  eng::GameObject* body = scene.CreateGameObject("Body");
  Target* target = body->AddComponent<Target>();
  eng::GameObject* limb = scene.CreateGameObject("Limb", &body->transform());
  ShapeKey* bodyShape = body->AddComponent<ShapeKey>();
  ShapeKey* limbShape = limb->AddComponent<ShapeKey>();

  EXPECT_EQ(Cache::GetTargetableComponent(bodyShape), target);
  EXPECT_EQ(Cache::GetTargetableComponent(limbShape), nullptr);  // the object only
  EXPECT_EQ(Cache::GetTargetableComponentInParent(limbShape), target);
  EXPECT_EQ(Cache::GetDragRigidbodyComponent<Target>(limbShape), target);  // object or ancestors
  EXPECT_EQ(Cache::GetCharacterComponent<Target>(limbShape), nullptr);     // object only
  EXPECT_EQ(Cache::GetBurnableComponent<Target>(body), target);           // by scene object
  EXPECT_EQ(Cache::GetAIPropComponent<Target>(&body->transform()), target);  // by placement
  EXPECT_EQ(Cache::GetTargetableComponent(static_cast<const eng::Component*>(nullptr)), nullptr);
}

TEST_F(CacheTest, AMissIsRememberedAndNotSearchedAgain) {
  eng::GameObject* wall = scene.CreateGameObject("Wall");
  ShapeKey* shape = wall->AddComponent<ShapeKey>();
  auto& table = Cache::Table<Marker, CacheSearch::OnObject, Cache::ByCollider>();
  size_t searches = table.Searches();
  EXPECT_EQ(Cache::OnObject<Marker>(shape), nullptr);
  wall->AddComponent<Marker>();
  EXPECT_EQ(Cache::OnObject<Marker>(shape), nullptr);  // the cached nothing stays
  EXPECT_EQ(Cache::OnObject<Marker>(shape), nullptr);
  EXPECT_EQ(table.Searches(), searches + 1);
}

TEST_F(CacheTest, ADestroyedComponentReadsAsNothingAndNewObjectsAreNeverConfused) {
  eng::GameObject* crate = scene.CreateGameObject("Crate");
  ShapeKey* shape = crate->AddComponent<ShapeKey>();
  Marker* marker = crate->AddComponent<Marker>();
  ASSERT_EQ(Cache::OnObject<Marker>(shape), marker);
  scene.DestroyImmediate(marker);
  EXPECT_EQ(Cache::OnObject<Marker>(shape), nullptr);

  // Objects made after others were destroyed may reuse their memory, never their ids.
  for (int i = 0; i < 20; ++i) {
    eng::GameObject* bare = scene.CreateGameObject("Bare");
    ASSERT_EQ(Cache::OnObject<Marker>(bare->AddComponent<ShapeKey>()), nullptr);
    scene.DestroyImmediate(bare);
    eng::GameObject* marked = scene.CreateGameObject("Marked");
    Marker* m = marked->AddComponent<Marker>();
    EXPECT_EQ(Cache::OnObject<Marker>(marked->AddComponent<ShapeKey>()), m);
    scene.DestroyImmediate(marked);
  }
}

}  // namespace
