// Object pools: reuse order, growth past the preloaded amount, collecting, and a unit that is
// despawned twice.
#include <gtest/gtest.h>

#include <set>

#include "core/pool/SimplePool.h"
#include "engine/core/Log.h"
#include "tests/core/pool/PoolTestScene.h"

namespace {

using SimplePoolTest = PoolTestScene;

// Runs one pool through its whole cycle: preload two, spawn three, return two, then spawn again to
// see in which order the returned units come back.
TEST_F(SimplePoolTest, SpawningPastThePreloadGrowsAndTheFirstReturnedUnitIsReusedFirst) {
  eng::GameObject* parent = scene.CreateGameObject("IceHits");
  ASSERT_TRUE(SimplePool::Preload(*iceHit, &parent->transform(), 2));
  const SimplePool::Pool* pool = SimplePool::Find(PoolType::IceHit);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->gameUnits.size(), 2u);
  EXPECT_EQ(parent->transform().ChildCount(), 2u);
  // Idle units wait inactive, so they must be switched on when spawned, as checked for the third
  // unit below.
  for (auto& h : pool->gameUnits) EXPECT_FALSE(h->gameObject()->ActiveSelf());

  const eng::Quat turn = eng::QuatFromEuler({0, 90, 0});
  GameUnit* a = SimplePool::Spawn(PoolType::IceHit, {1, 2, 3}, turn);
  GameUnit* b = SimplePool::Spawn(PoolType::IceHit, {0, 0, 0}, turn);
  GameUnit* c = SimplePool::Spawn(PoolType::IceHit, {0, 0, 0}, turn);  // one more than preloaded
  ASSERT_TRUE(a && b && c);
  // A set drops duplicates, so a size of 3 proves that three different units were handed out.
  EXPECT_EQ((std::set<GameUnit*>{a, b, c}).size(), 3u);
  EXPECT_EQ(parent->transform().ChildCount(), 3u);  // the new one is made under the parent
  EXPECT_TRUE(c->gameObject()->ActiveSelf());
  EXPECT_EQ(pool->activeUnits.size(), 3u);
  EXPECT_TRUE(pool->gameUnits.empty());
  EXPECT_NEAR(glm::distance(a->tf().Position(), eng::Vec3(1, 2, 3)), 0.f, 1e-5f);
  // A quaternion and its negative describe the same rotation, so the absolute value of the dot
  // product is compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(a->tf().Rotation(), turn)), 1.f, 1e-5f);

  // The return order, c before a, is the opposite of the spawn order. Getting c and then a back
  // therefore shows a queue: a stack would give a first.
  SimplePool::Despawn(*c);
  SimplePool::Despawn(*a);
  EXPECT_FALSE(c->gameObject()->ActiveSelf());
  EXPECT_EQ(pool->activeUnits.size(), 1u);
  EXPECT_EQ(SimplePool::Spawn(PoolType::IceHit, {0, 0, 0}, turn), c);
  EXPECT_EQ(SimplePool::Spawn(PoolType::IceHit, {0, 0, 0}, turn), a);
  EXPECT_EQ(static_cast<CountingUnit*>(c)->awakes, 1);  // reused, never remade
}

// The two despawns go through different functions, so both must notice that the unit is already
// idle.
TEST_F(SimplePoolTest, AUnitDespawnedTwiceIsPooledOnceAndNeverHandedToTwoUsers) {
  ASSERT_TRUE(SimplePool::Preload(*iceHit, nullptr, 1));
  GameUnit* a = SimplePool::Spawn(PoolType::IceHit, {0, 0, 0}, eng::Quat(1, 0, 0, 0));
  SimplePool::Despawn(*a);
  SimplePool::DespawnToParent(*a);
  // A second entry for the same unit would make this 2, and the two spawns below would then both
  // return a.
  EXPECT_EQ(SimplePool::Find(PoolType::IceHit)->gameUnits.size(), 1u);
  GameUnit* first = SimplePool::Spawn(PoolType::IceHit, {0, 0, 0}, eng::Quat(1, 0, 0, 0));
  GameUnit* second = SimplePool::Spawn(PoolType::IceHit, {0, 0, 0}, eng::Quat(1, 0, 0, 0));
  EXPECT_EQ(first, a);
  // The pool held one idle unit, so the second spawn has to build a new one.
  EXPECT_NE(second, a);
}

TEST_F(SimplePoolTest, CollectingLeavesNoUnitHandedOut) {
  eng::GameObject* hits = scene.CreateGameObject("IceHits");
  eng::GameObject* elsewhere = scene.CreateGameObject("Elsewhere");
  ASSERT_TRUE(SimplePool::Preload(*iceHit, &hits->transform(), 2));
  ASSERT_TRUE(SimplePool::Preload(*iceParticle, nullptr, 1));
  std::vector<GameUnit*> units;
  // Five spawns from a preload of two, so three of the units were added by growth and must be
  // collected like the preloaded ones.
  for (int i = 0; i < 5; ++i) units.push_back(SimplePool::Spawn(PoolType::IceHit, {0, 0, 0}, eng::Quat(1, 0, 0, 0)));
  GameUnit* spray = SimplePool::Spawn(PoolType::IceParticle, {0, 0, 0}, eng::Quat(1, 0, 0, 0));
  // Moving the units away makes the parent check below meaningful: collecting has to bring them
  // back under the object given at preload.
  for (GameUnit* u : units) u->tf().SetParent(&elsewhere->transform());

  SimplePool::CollectPoolTypeToParent(PoolType::IceHit);
  const SimplePool::Pool* pool = SimplePool::Find(PoolType::IceHit);
  EXPECT_TRUE(pool->activeUnits.empty());
  EXPECT_EQ(pool->gameUnits.size(), 5u);
  for (GameUnit* u : units) {
    EXPECT_FALSE(u->gameObject()->ActiveSelf());
    EXPECT_EQ(u->tf().Parent(), &hits->transform());
  }
  EXPECT_TRUE(spray->gameObject()->ActiveSelf());  // another pool is left alone

  // One IceHit unit goes out again while spray is still active, so CollectAll finds work in two
  // pools.
  SimplePool::Spawn(PoolType::IceHit, {0, 0, 0}, eng::Quat(1, 0, 0, 0));
  SimplePool::CollectAll();
  EXPECT_TRUE(SimplePool::Find(PoolType::IceHit)->activeUnits.empty());
  EXPECT_TRUE(SimplePool::Find(PoolType::IceParticle)->activeUnits.empty());
  EXPECT_FALSE(spray->gameObject()->ActiveSelf());
}

TEST_F(SimplePoolTest, UnknownTypesAndBadTemplatesYieldNothing) {
  // Messages are searched from this serial on, so an earlier log entry cannot satisfy the check.
  uint64_t mark = eng::Log::LastSerial();
  EXPECT_EQ(SimplePool::Spawn(PoolType::Default, {0, 0, 0}, eng::Quat(1, 0, 0, 0)), nullptr);
  EXPECT_TRUE(eng::Log::Contains("Pools doesn't contain poolType!", mark));

  EXPECT_FALSE(SimplePool::Preload(*noUnit, nullptr, 3));
  // Taken after the refused noUnit preload, so the sum at the end covers the two IceHit calls
  // alone.
  size_t objects = scene.ObjectCount();
  ASSERT_TRUE(SimplePool::Preload(*iceHit, nullptr, 2));
  EXPECT_FALSE(SimplePool::Preload(*iceHit, nullptr, 4));  // the pool of that type exists
  EXPECT_EQ(SimplePool::Find(PoolType::IceHit)->gameUnits.size(), 2u);
  // Two units and nothing else: the refused second preload leaves no objects behind, and a null
  // parent adds no holder.
  EXPECT_EQ(scene.ObjectCount(), objects + 2);
}

TEST_F(SimplePoolTest, AnIdleUnitDestroyedFromOutsideIsNotHandedOut) {
  ASSERT_TRUE(SimplePool::Preload(*iceHit, nullptr, 2));
  // The front unit is the next in line to be handed out, so destroying it puts the pool to the
  // test on the very next spawn.
  GameUnit* doomed = SimplePool::Find(PoolType::IceHit)->gameUnits.front().Get();
  // No frame runs between this call and the spawn, so the pool has to pass over the unit without
  // the help of a tick.
  scene.Destroy(doomed->gameObject());
  GameUnit* got = SimplePool::Spawn(PoolType::IceHit, {0, 0, 0}, eng::Quat(1, 0, 0, 0));
  ASSERT_NE(got, nullptr);
  // The pointer of the destroyed unit is compared and not dereferenced.
  EXPECT_NE(got, doomed);
}

}  // namespace
