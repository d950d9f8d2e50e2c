// The countdown: its two display formats, marks firing once in remaining-time order, pause,
// stop and a second start.
#include "WidgetScene.h"

#include <string>
#include <vector>

#include "core/ui/widgets/CountdownTimer.h"

namespace {

class CountdownTimerTest : public WidgetScene {
 protected:
  void SetUp() override {
    WidgetScene::SetUp();
    timerObject = Rect("Countdown", nullptr);
    text = TextChild("text", timerObject);
    timer = timerObject->AddComponent<CountdownTimer>();
  }
  eng::GameObject* timerObject = nullptr;
  eng::ui::Text* text = nullptr;
  CountdownTimer* timer = nullptr;
};

// Minutes drop the fraction while whole seconds round up: 179.99 is 179 s, shown as 02:59, but
// 9.01 shows 10. A seconds display therefore reaches 0 only when no time is left, and a negative
// time shows 00:00.
TEST(CountdownFormat, MinutesAndSecondsOrWholeSecondsRoundedUp) {
  struct Case {
    float remaining;
    bool minutes;
    const char* shown;
  } cases[] = {
      {180.f, true, "03:00"}, {179.99f, true, "02:59"}, {147.f, true, "02:27"}, {59.5f, true, "00:59"},
      {0.4f, true, "00:00"},  {-1.f, true, "00:00"},    {10.f, false, "10"},    {9.01f, false, "10"},
      {0.2f, false, "1"},     {0.f, false, "0"},        {600.f, true, "10:00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CountdownTimer::Format(c.remaining, c.minutes), c.shown) << c.remaining << (c.minutes ? " min" : " s");
}

TEST_F(CountdownTimerTest, MarksFireOnceInRemainingTimeOrderAndTheEndDeactivates) {
  timer->countdownTime = 3;
  std::vector<std::string> order;
  // Registered out of time order, as a round does: each fires when the time falls to it.
  for (float mark : {2.5f, 1.5f, 0.5f, 2.f, 0.25f})
    timer->AddInvokeAction(mark, [&order, mark](float left) {
      EXPECT_LE(left, mark);
      // With the check above, a mark of 2.5 must fire with more than 2.48 and at most 2.5 s left,
      // which allows for one frame of up to 20 ms.
      EXPECT_GT(left, mark - 0.02f) << "fires in the first frame at or below the mark";
      // These marks are exact in binary, so the cast loses nothing: 2.5 gives 250.
      order.push_back(std::to_string(int(mark * 100)));
    });
  int completed = 0;
  timer->SetOncompleteAction([&] { ++completed; });
  timer->StartCountDown(false);
  EXPECT_EQ(text->text, "3");
  EXPECT_EQ(timer->State(), CountdownTimer::RunState::Running);
  Seconds(3.2f);
  EXPECT_EQ(order, (std::vector<std::string>{"250", "200", "150", "50", "25"}));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(timerObject->ActiveSelf());
  EXPECT_EQ(timer->State(), CountdownTimer::RunState::Stopped);
  EXPECT_EQ(timer->PendingMarks(), 0);
}

TEST_F(CountdownTimerTest, PauseFreezesTimeAndMarksButKeepsShowing) {
  timer->countdownTime = 2;
  int fired = 0;
  timer->AddInvokeAction(1.5f, [&](float) { ++fired; });
  timer->StartCountDown(true);
  Seconds(0.25f);
  timer->OnPause();
  const float frozen = timer->Remaining();
  EXPECT_EQ(timer->State(), CountdownTimer::RunState::Paused);
  // Longer than the whole count, so if time still ran during the pause the count would end here.
  Seconds(3.f);
  EXPECT_FLOAT_EQ(timer->Remaining(), frozen);
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(timerObject->ActiveSelf());
  // About 1.75 s remain, and the minutes format drops the fraction.
  EXPECT_EQ(text->text, "00:01");
  timer->OnResume();
  // Takes the time from about 1.75 to 1.35 s, past the mark at 1.5.
  Seconds(0.4f);
  EXPECT_EQ(fired, 1);
}

TEST_F(CountdownTimerTest, StopDropsPendingMarksSoTheyNeverFireInTheNextRun) {
  timer->countdownTime = 2;
  int stale = 0, fresh = 0, completed = 0;
  timer->AddInvokeAction(1.f, [&](float) { ++stale; });
  timer->SetOncompleteAction([&] { ++completed; });
  timer->StartCountDown(false);
  // Leaves about 1.5 s, so the mark at 1 is still pending when the count stops.
  Seconds(0.5f);
  timer->StopCountDown();
  EXPECT_FALSE(timerObject->ActiveSelf());
  EXPECT_EQ(timer->PendingMarks(), 0);
  Seconds(2.f);
  EXPECT_EQ(completed, 0) << "a stopped count never completes";

  // Uses the same time as the dropped mark, so a leftover one would fire beside it and raise
  // stale.
  timer->AddInvokeAction(1.f, [&](float) { ++fresh; });
  timer->StartCountDown(false);
  Seconds(2.2f);
  EXPECT_EQ(stale, 0);
  EXPECT_EQ(fresh, 1);
  // The complete action was set before the stop and not again, so stopping drops the marks but
  // keeps this action.
  EXPECT_EQ(completed, 1);
}

TEST_F(CountdownTimerTest, ASecondStartRestartsTheOneCountInsteadOfRunningTwo) {
  timer->countdownTime = 2;
  int fired = 0;
  timer->AddInvokeAction(1.f, [&](float) { ++fired; });
  timer->StartCountDown(false);
  Seconds(0.5f);
  // The mark at 1 s has not fired yet. Unlike a stop, a second start keeps it, which is why it
  // still fires once below.
  timer->StartCountDown(false);
  EXPECT_FLOAT_EQ(timer->Remaining(), 2.f);
  Seconds(0.5f);
  // One run ticks: half a second of frames takes half a second off, not a whole one.
  EXPECT_NEAR(timer->Remaining(), 1.5f, 0.02f);
  Seconds(1.7f);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(timer->State(), CountdownTimer::RunState::Stopped);
}

TEST_F(CountdownTimerTest, ACompleteActionMayStartTheCountAgain) {
  timer->countdownTime = 1;
  int completed = 0;
  timer->SetOncompleteAction([&] {
    // Restarts only after the first completion; without the condition the count would renew itself
    // forever. The restart happens inside the timer's own ending, so that ending must not stop or
    // hide the new run afterwards.
    if (++completed == 1) timer->StartCountDown(false);
  });
  timer->StartCountDown(false);
  // One second ends the first run and the remaining 0.2 s falls into the second, which must still
  // be visible and running.
  Seconds(1.2f);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(timerObject->ActiveSelf());
  EXPECT_EQ(timer->State(), CountdownTimer::RunState::Running);
  Seconds(1.2f);
  EXPECT_EQ(completed, 2);
  EXPECT_FALSE(timerObject->ActiveSelf());
}

}  // namespace
