// Particle pools: pools made on demand, growth while instances are still playing, short names,
// release, and filling the pools from the pool controller's lists.
#include <gtest/gtest.h>

#include "core/pool/ParticlePool.h"
#include "core/pool/PoolController.h"
#include "core/pool/SimplePool.h"
#include "tests/core/pool/PoolTestScene.h"

namespace {

using ParticlePoolTest = PoolTestScene;

// The scalar part comes first in this quaternion, so 1, 0, 0, 0 is the identity rotation.
const eng::Quat kNoTurn(1, 0, 0, 0);

// Nothing calls Init here, so Play itself has to build the root, the holder named after the
// template and the ten instances before it can start one of them.
TEST_F(ParticlePoolTest, PlayingATemplateNeverPreloadedMakesTenInstancesUnderVfxHolder) {
  eng::ParticleSystem* ps = ParticlePool::Play(spark, {4, 0, 2}, kNoTurn);
  ASSERT_NE(ps, nullptr);
  EXPECT_TRUE(ps->IsPlaying());
  EXPECT_NEAR(glm::distance(ps->transform().Position(), eng::Vec3(4, 0, 2)), 0.f, 1e-5f);
  eng::Transform* root = ParticlePool::Root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->gameObject()->Name(), "ParticlePool");
  eng::Transform* holder = root->Find("VFX_PoolTest_Spark");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->ChildCount(), 10u);
  EXPECT_EQ(ParticlePool::Find(spark)->Count(), 10u);
  int playing = 0;
  // IsPlaying gives a bool, which adds 0 or 1 to the sum, so the total is the number of instances
  // running.
  for (eng::Transform* t : holder->Children()) playing += t->gameObject()->GetComponent<eng::ParticleSystem>()->IsPlaying();
  EXPECT_EQ(playing, 1);  // every other instance waits stopped
}

// A preload of two is used up by two plays, and each later play must then add an instance rather
// than restart one that is still running. The counts go 2, 3, 4.
TEST_F(ParticlePoolTest, PlayingFasterThanEffectsFinishGrowsThePoolByOneEachTime) {
  eng::GameObject* parent = scene.CreateGameObject("Sparks");
  ASSERT_TRUE(ParticlePool::Init(spark, 2, &parent->transform()));
  // The pointer is kept across the growing plays below, so the test also relies on the pool
  // staying at the same address while its count rises.
  const ParticlePool::Pool* pool = ParticlePool::Find(spark);
  ASSERT_EQ(pool->Count(), 2u);
  eng::ParticleSystem* first = ParticlePool::Play(spark, {0, 0, 0}, kNoTurn);
  eng::ParticleSystem* second = ParticlePool::Play(spark, {0, 0, 0}, kNoTurn);
  EXPECT_NE(first, second);
  EXPECT_EQ(pool->Count(), 2u);
  // Both are still playing: every further play adds one instance.
  ParticlePool::Play(spark, {0, 0, 0}, kNoTurn);
  EXPECT_EQ(pool->Count(), 3u);
  ParticlePool::Play(spark, {0, 0, 0}, kNoTurn);
  EXPECT_EQ(pool->Count(), 4u);
  EXPECT_EQ(parent->transform().ChildCount(), 4u);
  EXPECT_TRUE(first->IsPlaying() && second->IsPlaying());

  // 90 frames of 1/60 s make 1.5 s, longer than the burst's one second.
  Frames(90);  // every one-second burst has ended
  ParticlePool::Play(spark, {0, 0, 0}, kNoTurn);
  ParticlePool::Play(spark, {0, 0, 0}, kNoTurn);
  // Two more plays leave the count at 4, because stopped instances are taken again before the pool
  // grows.
  EXPECT_EQ(pool->Count(), 4u);
}

TEST_F(ParticlePoolTest, AShortNameIsRegisteredOnceAndReleaseDestroysThePool) {
  EXPECT_EQ(ParticlePool::Play(ParticleType::Hit, {0, 0, 0}, kNoTurn), nullptr);
  // The second template shares the builder of spark, so the two differ as templates and not in
  // what they build.
  const eng::Template* other = eng::Templates::Add("PoolTest_OtherSpark", spark->builder);
  EXPECT_TRUE(ParticlePool::Shortcut(ParticleType::Hit, spark));
  EXPECT_FALSE(ParticlePool::Shortcut(ParticleType::Hit, other));
  ASSERT_NE(ParticlePool::Play(ParticleType::Hit, {0, 0, 0}, kNoTurn), nullptr);
  EXPECT_NE(ParticlePool::Find(spark), nullptr);
  EXPECT_EQ(ParticlePool::Find(other), nullptr);  // the first registration stays

  // Counted after the play above, so the ten instances made on demand are already included.
  size_t objects = scene.ObjectCount();
  ParticlePool::Release(ParticleType::Hit);
  EXPECT_EQ(ParticlePool::Find(spark), nullptr);
  // The spark builder adds no child objects, so each instance is one object and the drop is
  // exactly ten. A holder object is not part of that drop.
  EXPECT_EQ(scene.ObjectCount(), objects - 10);  // destroyed at once
}

TEST_F(ParticlePoolTest, APoolPreloadedEmptyOrFromABadTemplateDoesNotBreakPlay) {
  // An amount of zero is accepted and leaves a pool without instances, so the first play has
  // nothing to reuse and must grow it from 0 to 1.
  ASSERT_TRUE(ParticlePool::Init(spark, 0, nullptr));
  eng::ParticleSystem* ps = ParticlePool::Play(spark, {0, 0, 0}, kNoTurn);
  ASSERT_NE(ps, nullptr);
  EXPECT_EQ(ParticlePool::Find(spark)->Count(), 1u);
  EXPECT_NE(ParticlePool::Play(spark, {0, 0, 0}, kNoTurn), ps);  // still playing: grows

  // The builder of noUnit adds no particle system, so both the preload and a play on demand have
  // to refuse it.
  EXPECT_FALSE(ParticlePool::Init(noUnit, 3, nullptr));
  EXPECT_EQ(ParticlePool::Play(noUnit, {0, 0, 0}, kNoTurn), nullptr);
  // The cast picks the template overload, since Play also accepts a ParticleType.
  EXPECT_EQ(ParticlePool::Play(static_cast<const eng::Template*>(nullptr), {0, 0, 0}, kNoTurn), nullptr);
}

TEST_F(ParticlePoolTest, PoolControllerFillsEveryPoolOnItsFirstFrame) {
  eng::GameObject* holder = scene.CreateGameObject("Pools");
  auto* controller = holder->AddComponent<PoolController>();
  eng::GameObject* hits = scene.CreateGameObject("IceHits", &holder->transform());
  controller->prePools.push_back({iceHit, hits, 3});
  controller->prePools.push_back({iceParticle, nullptr, 1});
  controller->preParticles.push_back({holder, ParticleType::Hit, spark, 4});
  // Filling the lists makes no pool yet; that waits for the controller's first tick.
  EXPECT_EQ(SimplePool::Find(PoolType::IceHit), nullptr);

  Frames(1);
  ASSERT_NE(SimplePool::Find(PoolType::IceHit), nullptr);
  // The list entry names no pool type. The pool is found under IceHit because the template's
  // builder sets that type on the unit.
  EXPECT_EQ(SimplePool::Find(PoolType::IceHit)->gameUnits.size(), 3u);
  EXPECT_EQ(hits->transform().ChildCount(), 3u);
  ASSERT_NE(SimplePool::Find(PoolType::IceParticle), nullptr);
  ASSERT_NE(ParticlePool::Find(spark), nullptr);
  EXPECT_EQ(ParticlePool::Find(spark)->Count(), 4u);
  EXPECT_NE(ParticlePool::Play(ParticleType::Hit, {0, 0, 0}, kNoTurn), nullptr);
  // With a controller in the scene its own object serves as the root, unlike the first test, where
  // a root named ParticlePool was made on demand.
  EXPECT_EQ(ParticlePool::Root(), &holder->transform());  // the controller's object
}

}  // namespace
