// Widgets that run on time: the blinking warning, the fading notice, the sliding panel and the
// frame-rate read-out.
#include "WidgetScene.h"

#include "core/ui/widgets/AutoFadeText.h"
#include "core/ui/widgets/MobileFPSDisplay.h"
#include "core/ui/widgets/ShowOutPopup.h"
#include "core/ui/widgets/WarningText.h"
#include "engine/ui/ModalWindow.h"

namespace {

using TimedWidgetsTest = WidgetScene;

// Runs time-based widgets frame by frame at 60 Hz and checks what is visible at chosen moments.
// The warning and the notice share an object with a ModalWindow, which shows and hides their
// panel; the popup moves its own rectangle, and the frame-rate display counts frames. Times are
// picked a little before and after each expected change, so that a frame more or less does not
// matter.
TEST_F(TimedWidgetsTest, WarningBlinksSixTimesOverThreeSecondsEachTimeItStarts) {
  eng::GameObject* panel = Rect("WarningPanel", nullptr);
  auto* window = panel->AddComponent<eng::ui::ModalWindow>();
  // With no duration the window shows and hides at once, so the frames counted below belong to the
  // warning alone.
  window->duration = 0;
  eng::GameObject* icon = Rect("icon", panel);
  auto* warning = panel->AddComponent<WarningText>();
  Frames(1);

  // The second round fails if the elapsed time or the blink count is carried over from the first.
  for (int round = 0; round < 2; ++round) {
    int toggles = 0;
    bool last = icon->ActiveSelf();
    warning->StartWarning();
    EXPECT_TRUE(panel->ActiveSelf());
    // Count visibility changes frame by frame until the warning ends.
    for (int f = 0; f < 240 && panel->ActiveSelf(); ++f) {
      if (icon->ActiveSelf() != last) ++toggles, last = icon->ActiveSelf();
      Frames(1);
    }
    // The last change can fall in the frame that hides the panel, and the loop then stops before
    // comparing it.
    if (icon->ActiveSelf() != last) ++toggles;
    EXPECT_EQ(toggles, 6) << "round " << round;
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(warning->IsWarning());
    EXPECT_NEAR(warning->elapsedTime, 3.f, 1e-4f);
  }
}

TEST_F(TimedWidgetsTest, WarningEndsAboutThreeSecondsAfterStart) {
  eng::GameObject* panel = Rect("WarningPanel", nullptr);
  panel->AddComponent<eng::ui::ModalWindow>()->duration = 0;
  Rect("icon", panel);
  auto* warning = panel->AddComponent<WarningText>();
  Frames(1);
  warning->StartWarning();
  // This is 174 frames and the next wait adds 12, which puts the expected end at 180 frames
  // between the two checks.
  Seconds(2.9f);
  EXPECT_TRUE(panel->ActiveSelf());
  Seconds(0.2f);
  EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(TimedWidgetsTest, NoticeHidesAfterItsDelayAndARepeatRestartsTheWait) {
  eng::GameObject* panel = Rect("Notice", nullptr);
  auto* window = panel->AddComponent<eng::ui::ModalWindow>();
  window->duration = 0;
  auto* notice = panel->AddComponent<AutoFadeText>();
  notice->delayTime = 1.f;
  window->Hide();
  ASSERT_FALSE(panel->ActiveSelf());

  notice->Fade();
  EXPECT_TRUE(panel->ActiveSelf());
  Seconds(0.6f);
  notice->Fade();
  // Now 1.2 seconds after the first notice but only 0.6 after the second, so a wait that was not
  // restarted would have hidden the panel.
  Seconds(0.6f);
  EXPECT_TRUE(panel->ActiveSelf()) << "the second notice gets its full delay";
  Seconds(0.5f);
  EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(TimedWidgetsTest, PopupSlidesOpenAndClosesDirectly) {
  eng::GameObject* panel = Rect("Popup", nullptr);
  auto* popup = panel->AddComponent<ShowOutPopup>();
  popup->openPos = eng::Vec2(400, 200);
  popup->closePos = eng::Vec2(400, 1200);
  popup->CloseDirectly();
  auto* rt = panel->GetComponent<eng::ui::RectTransform>();
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 1200.f);
  EXPECT_FLOAT_EQ(panel->transform().LocalScale().x, 0.f);

  popup->Open();
  EXPECT_TRUE(popup->IsOpen());
  // Twelve frames in, the panel must be strictly between its two positions, which rules out a
  // jump.
  Seconds(0.2f);
  EXPECT_GT(rt->anchoredPosition.y, 200.f);
  EXPECT_LT(rt->anchoredPosition.y, 1200.f);
  Seconds(0.3f);
  EXPECT_NEAR(rt->anchoredPosition.y, 200.f, 1e-3f);
  EXPECT_NEAR(panel->transform().LocalScale().x, 1.f, 1e-4f);

  popup->Close();
  popup->CloseDirectly();  // replaces the running close
  // Leaves time for a close or open animation that is still running to move the panel away from
  // its closed state.
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 1200.f);
  EXPECT_FLOAT_EQ(panel->transform().LocalScale().x, 0.f);
}

TEST_F(TimedWidgetsTest, FrameRateReadOutCountsFramesPerRealSecond) {
  auto* display = canvas->AddComponent<MobileFPSDisplay>();
  // Half a second of frames is too short for a reading, so the text is still empty; the next 40
  // take it past one second.
  Frames(30);
  EXPECT_EQ(display->fps, "");
  Frames(40);
  EXPECT_EQ(display->fps, "FPS: 60");
  ASSERT_TRUE(display->Label());
  EXPECT_EQ(display->Label()->text, "FPS: 60");
  EXPECT_FLOAT_EQ(display->Label()->fontSize, 40.f);
}

}  // namespace
