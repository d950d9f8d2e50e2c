// The hold button: rises while a finger holds it, runs its actions, and falls back after
// release either at its rate or at once.
#include "WidgetScene.h"

#include "core/ui/widgets/PressButton.h"

namespace {

using PressButtonTest = WidgetScene;

// Drives a hold button through simulated 60 Hz frames and reads back its value, its icon and how
// often its actions ran. The first test presses through the UI system, so hit testing and release
// are covered as well; the others call the pointer methods directly. The value changes as frames
// run, so the checks on it follow a run of frames, except the one after disabling.
TEST_F(PressButtonTest, RisesWhileHeldAndFallsAtItsRateAfterRelease) {
  eng::GameObject* go = Rect("btnGas", nullptr, eng::Vec2(100, 100));
  eng::GameObject* iconGo = Rect("icon", go);
  auto* b = go->AddComponent<PressButton>();
  b->icon = iconGo->GetComponent<eng::ui::Image>();
  b->decreaseIfNoPress = true;
  int downs = 0, ups = 0, presses = 0, fixed = 0;
  b->SetOnPointerDownAction([&] { ++downs; });
  b->SetOnPointerUpAction([&] { ++ups; });
  b->SetOnPressAction([&] { ++presses; });
  b->SetOnPressFixedAction([&] { ++fixed; });
  Frames(1);

  int finger = ui->Press("btnGas");
  ASSERT_GE(finger, 0);
  Frames(1);
  EXPECT_TRUE(b->isPressing);
  EXPECT_EQ(downs, 1);
  EXPECT_FLOAT_EQ(iconGo->transform().LocalScale().x, 0.9f);
  EXPECT_NEAR(b->icon.Get()->color.r, 0.7843f, 1e-4f);

  // Thirty frames bring the value to about 0.5, so it rises by about 1 per second. The tolerance
  // of 0.04 leaves room for about two frames of 1/60.
  Seconds(0.5f);
  EXPECT_NEAR(b->NormalizedValue(), 0.5f, 0.04f);
  Seconds(1.f);
  EXPECT_FLOAT_EQ(b->NormalizedValue(), 1.f) << "clamped at 1";
  // The finger has been down for 91 frames by now, so a press action run once per frame clears 80
  // with room to spare.
  EXPECT_GE(presses, 80);
  EXPECT_GE(fixed, 70) << "the fixed action runs every physics step while held";

  ui->Release(finger);
  Frames(1);
  EXPECT_FALSE(b->isPressing);
  EXPECT_EQ(ups, 1);
  EXPECT_FLOAT_EQ(iconGo->transform().LocalScale().x, 1.f);
  EXPECT_FLOAT_EQ(b->icon.Get()->color.r, 1.f);
  // Counts are kept after the release frame, so the comparison below catches actions that go on
  // running while the value falls.
  const int pressesAtRelease = presses, fixedAtRelease = fixed;

  Seconds(0.5f);
  EXPECT_NEAR(b->NormalizedValue(), 0.5f, 0.04f) << "falls at decreaseRate per second";
  // With the release frame this makes 64 frames, just past the 60 needed to fall from 1 to 0.
  Seconds(0.55f);
  EXPECT_FLOAT_EQ(b->NormalizedValue(), 0.f) << "at 0 about a second after release";
  EXPECT_EQ(presses, pressesAtRelease);
  EXPECT_EQ(fixed, fixedAtRelease) << "no actions once released";
}

TEST_F(PressButtonTest, WithoutDecreaseTheValueDropsOnTheNextFrameAndDisablingResets) {
  eng::GameObject* go = Rect("btnTurn", nullptr, eng::Vec2(100, 100));
  auto* b = go->AddComponent<PressButton>();
  Frames(1);
  b->PointerDown();
  Seconds(2.f);
  ASSERT_FLOAT_EQ(b->NormalizedValue(), 1.f);
  b->PointerUp();
  Frames(1);
  EXPECT_FLOAT_EQ(b->NormalizedValue(), 0.f);

  b->PointerDown();
  Seconds(0.3f);
  ASSERT_GT(b->NormalizedValue(), 0.f);
  // No frame runs before the checks, so disabling itself has to clear the press and the value.
  b->SetEnabled(false);
  EXPECT_FALSE(b->isPressing);
  EXPECT_FLOAT_EQ(b->NormalizedValue(), 0.f);
}

TEST_F(PressButtonTest, AButtonWhoseValueDoesNotRiseStillRunsItsPressAction) {
  auto* b = Rect("btnRotate", nullptr)->AddComponent<PressButton>();
  b->increaseValue = false;
  int presses = 0;
  b->SetOnPressAction([&] { ++presses; });
  Frames(1);
  b->PointerDown();
  Frames(10);
  EXPECT_EQ(presses, 10);
  EXPECT_FLOAT_EQ(b->NormalizedValue(), 0.f);
}

}  // namespace
