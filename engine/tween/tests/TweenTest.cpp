/*
 * Checks the easing curves as plain functions, then runs tweens in a real Scene stepped by hand at
 * a fixed rate, so a number of frames stands for a known time. Many tests build a tween with
 * FloatTween on a local variable, advance it with Frames and compare the variable and some
 * callback counters; others use the transform tweens or a coroutine. The setters and callbacks
 * capture locals by reference, so those locals must outlive the frames that tick them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

using namespace eng;

namespace {

TEST(Ease, EveryCurveRunsFromZeroToOne) {
  const Ease all[] = {Ease::Linear,    Ease::InQuad, Ease::OutQuad,   Ease::InOutQuad, Ease::OutCubic,
                      Ease::InOutSine, Ease::OutBack, Ease::OutBounce, Ease::OutElastic};
  for (Ease e : all) {
    SCOPED_TRACE(int(e));
    EXPECT_NEAR(EaseValue(e, 0), 0.f, 1e-6);
    EXPECT_NEAR(EaseValue(e, 1), 1.f, 1e-6);
    EXPECT_NEAR(EaseValue(e, -3), 0.f, 1e-6);  // clamped
    EXPECT_NEAR(EaseValue(e, 7), 1.f, 1e-6);
    float lo = 0, hi = 0;
    for (int i = 0; i <= 1000; ++i) {
      float v = EaseValue(e, float(i) / 1000);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    // These two must pass 1 by more than 0.05, so a flattened overshoot fails too; the other
    // curves may not pass 1, and none may dip below 0.
    const bool overshoots = e == Ease::OutBack || e == Ease::OutElastic;
    if (overshoots) EXPECT_GT(hi, 1.05f);
    else EXPECT_LE(hi, 1.f + 1e-6f);
    EXPECT_GE(lo, -1e-6f);
  }
}

// Each curve's value a quarter and three quarters of the way: an "in" curve swapped for its "out"
// mirror (or the halves of an in-out curve swapped) runs from 0 to 1 all the same, so only the
// values between tell them apart.
TEST(Ease, EachCurveHasItsOwnShapeBetweenTheEnds) {
  struct Case {
    Ease ease;
    float quarter, threeQuarters;
  };
  // InOutSine is (1 - cos(pi t)) / 2, about 0.146 at a quarter and 0.854 at three quarters.
  const float s25 = 0.5f * (1 - std::cos(3.14159265f * 0.25f)), s75 = 0.5f * (1 - std::cos(3.14159265f * 0.75f));
  // At t = 0.25, InQuad gives t² = 0.0625, OutQuad 1 - 0.75² = 0.4375, InOutQuad 2t² = 0.125 and
  // OutCubic 1 - 0.75³ = 0.578125.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.75f},
      {Ease::InQuad, 0.0625f, 0.5625f},      // slow start
      {Ease::OutQuad, 0.4375f, 0.9375f},     // slow end
      {Ease::InOutQuad, 0.125f, 0.875f},     // slow at both ends
      {Ease::OutCubic, 0.578125f, 0.984375f},
      {Ease::InOutSine, s25, s75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.ease));
    EXPECT_NEAR(EaseValue(c.ease, 0.25f), c.quarter, 1e-5);
    EXPECT_NEAR(EaseValue(c.ease, 0.75f), c.threeQuarters, 1e-5);
  }
  // The "out" curves with a flourish: they run ahead early and settle on the end.
  for (Ease e : {Ease::OutBack, Ease::OutBounce, Ease::OutElastic}) {
    SCOPED_TRACE(int(e));
    EXPECT_GT(EaseValue(e, 0.5f), 0.6f);
  }
}

// GoogleTest builds a new fixture for each test, so the scene and its tweens start fresh. Time is
// global and is reset on both sides, or a time scale set by one test would leak into the next.
class TweenFixture : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  void TearDown() override { Time::Reset(); }
  // n frames last n / 60 s: 15 are 0.25 s and 30 are 0.5 s.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Tick(1.f / 60.f);
  }
  // The tween sets no target, so nothing ends it when `value` goes out of scope.
  Tween FloatTween(float& value, float end, float duration) {
    return scene.System<TweenSystem>().To<float>([&value] { return value; }, [&value](const float& v) { value = v; },
                                                 end, duration);
  }
  Scene scene{"TweenTest"};
};

TEST_F(TweenFixture, ReachesTheEndOnTimeAndCompletesOnce) {
  float v = 2;
  int updates = 0, completes = 0;
  Tween t = FloatTween(v, 10, 0.5f).SetEase(Ease::Linear);
  t.OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
  Frames(15);  // 0.25 s
  // Halfway through a linear run from 2 to 10: 2 + 8 * 0.5 = 6.
  EXPECT_NEAR(v, 6, 1e-3);
  EXPECT_TRUE(t.IsPlaying());
  Frames(15);
  EXPECT_EQ(v, 10.f);  // exactly the end, not a float step short
  EXPECT_EQ(completes, 1);
  // One update per frame, the finishing frame included.
  EXPECT_EQ(updates, 30);
  EXPECT_FALSE(t.IsActive());
  Frames(10);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(scene.System<TweenSystem>().ActiveCount(), 0u);
}

TEST_F(TweenFixture, DelayWaitsAndTheStartValueIsReadWhenItStarts) {
  float v = 0;
  FloatTween(v, 1, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
  Frames(15);
  EXPECT_EQ(v, 0.f);
  v = 0.5f;  // changed during the delay: the tween starts from here
  Frames(30);  // 0.25 s into the tween
  // Half of the way from 0.5 to 1. Had the start been read when the tween was made, this would be
  // 0.5.
  EXPECT_NEAR(v, 0.75f, 1e-3);
}

TEST_F(TweenFixture, LoopsRestartOrYoyo) {
  float restart = 0, yoyo = 0, forever = 0;
  FloatTween(restart, 1, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Restart);
  FloatTween(yoyo, 1, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  Tween endless = FloatTween(forever, 1, 0.5f).SetLoops(-1, LoopType::Yoyo);
  Frames(45);  // 0.75 s: halfway through the second pass
  // Halfway through the second pass both loop types stand at 0.5, so only the values at the end
  // tell them apart.
  EXPECT_NEAR(restart, 0.5f, 1e-3);
  EXPECT_NEAR(yoyo, 0.5f, 1e-3);
  Frames(15);
  EXPECT_EQ(restart, 1.f);
  EXPECT_EQ(yoyo, 0.f);  // a yoyo of two passes comes back to the start
  // Ten more seconds are twenty more passes for the endless tween. Its ease is left at the
  // default, so only the range is checked.
  Frames(600);
  EXPECT_TRUE(endless.IsActive());
  EXPECT_GE(forever, 0.f);
  EXPECT_LE(forever, 1.f);
}

TEST_F(TweenFixture, KillLeavesTheValueOrSnapsAndCompletes) {
  float a = 0, b = 0;
  int aDone = 0, bDone = 0;
  Tween ta = FloatTween(a, 1, 1).SetEase(Ease::Linear).OnComplete([&] { ++aDone; });
  Tween tb = FloatTween(b, 1, 1).SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++bDone; });
  Frames(30);
  ta.Kill();
  tb.Kill(true);
  EXPECT_NEAR(a, 0.5f, 1e-3);
  EXPECT_EQ(aDone, 0);
  // The passes run 0 to 1, 1 to 0 and 0 to 1. An even number of passes would end at 0.
  EXPECT_EQ(b, 1.f) << "three yoyo passes end at the end value";
  EXPECT_EQ(bDone, 1);
  ta.Kill(true);  // already dead: nothing more happens
  tb.Kill(true);
  EXPECT_EQ(aDone, 0);
  EXPECT_EQ(bDone, 1);
  // A killed tween that was still ticking would move `a` on towards 1 here.
  Frames(60);
  EXPECT_NEAR(a, 0.5f, 1e-3);

  float c = 0;
  int cDone = 0;
  Tween tc = FloatTween(c, 4, 1).SetDelay(5).OnComplete([&] { ++cDone; });
  // The 5 s delay has not begun to run, so completing must skip both the wait and the tween.
  tc.Complete();  // never started: still snaps to the end
  EXPECT_EQ(c, 4.f);
  EXPECT_EQ(cDone, 1);
}

TEST_F(TweenFixture, IgnoringTimeScaleKeepsUiTweensRunningWhilePaused) {
  float game = 0, ui = 0;
  FloatTween(game, 1, 0.5f);
  Tween t = FloatTween(ui, 1, 0.5f).SetIgnoreTimeScale();
  // Set before the first tick, so the game tween gets no time at all. The 40 frames, 0.67 s, are
  // enough for the one that ignores the scale.
  Time::SetTimeScale(0);
  Frames(40);
  EXPECT_EQ(game, 0.f);
  EXPECT_EQ(ui, 1.f);
  EXPECT_FALSE(t.IsActive());
  Time::SetTimeScale(1);
  Frames(40);
  EXPECT_EQ(game, 1.f);
}

TEST_F(TweenFixture, ATweenWhoseTargetIsDestroyedDiesQuietly) {
  GameObject* go = scene.CreateGameObject("mound");
  GameObject* other = scene.CreateGameObject("other");
  int calls = 0;
  Tween move = TweenMove(go->transform(), {10, 0, 0}, 1).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
  Tween paused = TweenScale(other->transform(), 3, 1).OnComplete([&] { ++calls; });
  paused.Pause();
  Frames(10);
  const int before = calls;
  // Destroy is deferred, so the object still exists when the next frame updates its tween, which
  // accounts for the one extra call. DestroyImmediate removes the other at once, and its paused
  // tween must go too although its time stands still.
  scene.Destroy(go);
  scene.DestroyImmediate(other);
  Frames(2);  // the move sees its object gone at the next frame
  EXPECT_EQ(calls, before + 1);  // the frame of the deferred Destroy still updates it
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(paused.IsActive());
  move.Kill(true);  // completing a dead tween calls nothing
  paused.Kill(true);
  const int after = calls;
  Frames(60);
  EXPECT_EQ(calls, after);
  EXPECT_EQ(scene.System<TweenSystem>().ActiveCount(), 0u);
}

TEST_F(TweenFixture, OutBackOvershootsThenSettlesOnTheEnd) {
  GameObject* go = scene.CreateGameObject("popup");
  go->transform().SetLocalScale(Vec3(0));
  TweenScale(go->transform(), 1, 0.4f).SetEase(Ease::OutBack);
  float peak = 0;
  // The 0.4 s take 24 frames, so the last few run after the end. The peak is only sampled once per
  // frame, hence a modest limit.
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    peak = std::max(peak, go->transform().LocalScale().x);
  }
  EXPECT_GT(peak, 1.02f);
  // Exact equality: the last step has to write the target itself, not an interpolated value near
  // it.
  EXPECT_EQ(go->transform().LocalScale(), Vec3(1));
}

TEST_F(TweenFixture, RotationsEndWhereAskedAndLookAtTurnsAboutYOnly) {
  GameObject* face = scene.CreateGameObject("face");
  TweenLocalRotate(face->transform(), {-90, 0, 0}, 1);
  GameObject* worm = scene.CreateGameObject("worm");
  worm->transform().SetPosition({1, 0, 1});
  worm->transform().SetEulerAngles({10, 0, 0});
  // From (1, 1) to (-4, 1) in x and z the offset is (-5, 0), straight along -X, a heading of -90
  // degrees. The height of 7 must not change the pitch.
  const Vec3 prey{-4, 7, 1};  // to the left, well above
  TweenLookAtY(worm->transform(), prey, 0.5f).SetEase(Ease::OutElastic);
  // One frame more than the one-second rotation needs.
  Frames(61);
  // Euler angles are ambiguous at a pitch of -90, so this measures the angle of the rotation left
  // over between the result and the wanted one.
  EXPECT_LT(glm::angle(face->transform().LocalRotation() * glm::inverse(QuatFromEuler({-90, 0, 0}))), 1e-3f);
  Vec3 e = worm->transform().EulerAngles();
  EXPECT_NEAR(WrapAngle(e.y), -90.f, 1e-2);  // faces -X
  EXPECT_NEAR(WrapAngle(e.x), 10.f, 1e-2);   // pitch kept
  EXPECT_NEAR(WrapAngle(e.z), 0.f, 1e-2);
}

TEST_F(TweenFixture, ZeroDurationJumpsOnTheNextFrame) {
  float v = 0;
  bool done = false;
  FloatTween(v, 3, 0).OnComplete([&] { done = true; });
  // Nothing is written when the tween is made, so OnComplete can still be attached before it
  // finishes.
  EXPECT_EQ(v, 0.f);
  Frames(1);
  EXPECT_EQ(v, 3.f);
  EXPECT_TRUE(done);
}

TEST_F(TweenFixture, CallbacksMayChainAndKillTweens) {
  float a = 0, b = 0;
  Tween second;
  // Makes a new tween from inside the system's update of another one.
  FloatTween(a, 1, 0.25f).OnComplete([&] { second = FloatTween(b, 1, 0.25f); });
  Tween self = FloatTween(b, 5, 10);
  // Dies at its first update, long before `second` starts, so the two never drive `b` at the same
  // time.
  self.OnUpdate([&] { self.Kill(); });  // killing itself from its own callback
  Frames(15);
  EXPECT_EQ(a, 1.f);
  EXPECT_TRUE(second.IsActive());
  EXPECT_FALSE(self.IsActive());
  // `second` starts around frame 15 and needs 15 more; the extra frame covers the hand-over.
  Frames(16);
  EXPECT_EQ(b, 1.f);
}

// Start launches Run, which makes a tween tied to this component and suspends on it. `resumed`
// turns true only once the wait is over.
class TweenAwaiter : public Component {
 public:
  float value = 0;
  bool resumed = false;
  Tween tween;
  void Start() override { StartCoroutine(Run()); }
  Routine Run() {
    tween = GetScene()->System<TweenSystem>()
                .To<float>([this] { return value; }, [this](const float& v) { value = v; }, 1.f, 0.5f)
                .SetTarget(this);
    co_await tween.WaitForCompletion();
    resumed = true;
  }
};

TEST_F(TweenFixture, RoutinesAwaitCompletion) {
  auto* c = scene.CreateGameObject("waiter")->AddComponent<TweenAwaiter>();
  // 20 frames are 0.33 s of the 0.5 s tween. The 12 that follow make 32, two more than it needs,
  // to allow for starting and resuming.
  Frames(20);
  EXPECT_FALSE(c->resumed);
  Frames(12);
  EXPECT_TRUE(c->resumed);
  EXPECT_EQ(c->value, 1.f);
}

}  // namespace
