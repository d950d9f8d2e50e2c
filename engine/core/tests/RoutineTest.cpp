/*
 * Tests coroutines and delayed calls that components start and the scene's Tick resumes, plus the
 * seeded random source. Frames(n) advances 1/60 s per frame, so each wait can be counted in
 * frames. The routines report through plain fields of their component, which the tests read
 * between frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace eng;

namespace {

class Counter : public Component {
 public:
  int ticks = 0;
  bool finished = false;
  Routine CountFrames(int n) {
    for (int i = 0; i < n; ++i) {
      ++ticks;
      co_await WaitFrame{};
    }
    finished = true;
  }
  Routine AfterSeconds(float s, bool real) {
    if (real)
      co_await WaitRealSeconds{s};
    else
      co_await WaitSeconds{s};
    finished = true;
  }
  Routine Forever() {
    for (;;) {
      ++ticks;
      co_await WaitFrame{};
    }
  }
};

class Routines : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  // The time scale is global, so a test that pauses must not leave it at 0 for others.
  void TearDown() override { Time::SetTimeScale(1); }
  Scene scene{"Test"};
  Counter* MakeCounter() { return scene.CreateGameObject("c")->AddComponent<Counter>(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Tick(1.f / 60.f);
  }
};

// CountFrames(3) raises ticks to 1 on start, 2 in the first frame and 3 in the second; the third
// frame only leaves the loop and sets finished.
TEST_F(Routines, RunsToFirstWaitAtOnceThenOncePerFrame) {
  Counter* c = MakeCounter();
  c->StartCoroutine(c->CountFrames(3));
  EXPECT_EQ(c->ticks, 1);
  Frames(1);
  EXPECT_EQ(c->ticks, 2);
  Frames(5);
  EXPECT_EQ(c->ticks, 3);
  EXPECT_TRUE(c->finished);
  EXPECT_EQ(scene.Routines().Count(), 0u);
}

TEST_F(Routines, ScaledWaitHoldsWhilePausedRealWaitGoesOn) {
  Counter* scaled = MakeCounter();
  Counter* real = MakeCounter();
  scaled->StartCoroutine(scaled->AfterSeconds(0.5f, false));
  real->StartCoroutine(real->AfterSeconds(0.5f, true));
  Time::SetTimeScale(0);
  // 60 frames are one second of real time but zero game time, so only the real wait of 0.5 s ends.
  Frames(60);
  EXPECT_FALSE(scaled->finished);
  EXPECT_TRUE(real->finished);
  Time::SetTimeScale(1);
  // 30 frames make exactly 0.5 s, where rounding could decide; the 31st puts the wait clearly past
  // its end.
  Frames(31);
  EXPECT_TRUE(scaled->finished);
}

TEST_F(Routines, StopsByHandleAndWithItsOwner) {
  Counter* a = MakeCounter();
  RoutineHandle h = a->StartCoroutine(a->Forever());
  Frames(2);
  a->StopCoroutine(h);
  int at = a->ticks;
  Frames(3);
  EXPECT_EQ(a->ticks, at);

  Counter* b = MakeCounter();
  b->StartCoroutine(b->Forever());
  b->gameObject()->SetActive(false);  // deactivation stops routines
  // Reactivating the object does not bring its routines back.
  b->gameObject()->SetActive(true);
  at = b->ticks;
  Frames(3);
  EXPECT_EQ(b->ticks, at);

  Counter* c = MakeCounter();
  c->StartCoroutine(c->Forever());
  scene.Destroy(c->gameObject());
  Frames(3);
  // Zero covers all three cases above: stopped by handle, by deactivation and by destruction.
  EXPECT_EQ(scene.Routines().Count(), 0u);
}

TEST_F(Routines, WaitUntilConditionAndOtherRoutine) {
  class Waiter : public Component {
   public:
    bool flag = false, sawFlag = false, sawOther = false;
    RoutineHandle other;
    Routine UntilFlag() {
      co_await WaitUntil{[this] { return flag; }};
      sawFlag = true;
    }
    Routine Short() { co_await WaitFrames{3}; }
    Routine AfterOther() {
      co_await WaitRoutine{other};
      sawOther = true;
    }
  };
  auto* w = scene.CreateGameObject("w")->AddComponent<Waiter>();
  w->StartCoroutine(w->UntilFlag());
  // Short must be started first, because AfterOther reads the handle in other when it runs up to
  // its wait.
  w->other = w->StartCoroutine(w->Short());
  w->StartCoroutine(w->AfterOther());
  Frames(2);
  EXPECT_FALSE(w->sawFlag);
  EXPECT_FALSE(w->sawOther);
  w->flag = true;
  // Five frames in total, enough for Short's three and for the routine that waits on it.
  Frames(3);
  EXPECT_TRUE(w->sawFlag);
  EXPECT_TRUE(w->sawOther);
}

TEST_F(Routines, DelayedAndRepeatingCalls) {
  Counter* c = MakeCounter();
  int once = 0, repeat = 0;
  c->Invoke([&] { ++once; }, 0.1f);
  c->InvokeRepeating([&] { ++repeat; }, 0.f, 0.25f);
  // 61 frames are 1.017 s, just past the fifth repeat due at 1.0 s.
  Frames(61);  // just over one second
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeat, 5);  // at 0, 0.25, 0.5, 0.75, 1.0
  c->CancelInvoke();
  Frames(60);
  EXPECT_EQ(repeat, 5);
  EXPECT_FALSE(c->IsInvoking());
}

TEST(RandomSource, SameSeedSameNumbers) {
  Random::Seed(99);
  std::vector<float> a;
  for (int i = 0; i < 50; ++i) a.push_back(Random::Range(-5.f, 5.f));
  Random::Seed(99);
  // Exact equality is meant: reseeding must replay the same sequence bit for bit.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(a[i], Random::Range(-5.f, 5.f));
  for (int i = 0; i < 1000; ++i) {
    int v = Random::Range(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);
  }
  // The integer range leaves out its upper bound; an empty range returns the lower one.
  EXPECT_EQ(Random::Range(4, 4), 4);
}

}  // namespace
