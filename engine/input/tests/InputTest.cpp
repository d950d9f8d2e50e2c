// Keyboard, mouse-as-pointer and finger state through the same paths SDL events take.
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace eng {
namespace {

// Input keeps its state behind static functions, so each test starts from Reset(); otherwise a
// key, finger or gamepad left down by one test would change the result of the next.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
};

TEST_F(InputTest, KeyEdgesLastOneFrameAndAQuickTapIsNotLost) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_W;
  Input::HandleEvent(e);
  EXPECT_TRUE(Input::GetKey("W"));
  EXPECT_TRUE(Input::GetKeyDown(SDL_SCANCODE_W));
  // EndFrame() closes the frame: it clears the down edge but leaves the key held, which is why the
  // next two checks differ.
  Input::EndFrame();
  EXPECT_TRUE(Input::GetKey("w")) << "names are case-insensitive";
  EXPECT_FALSE(Input::GetKeyDown("W"));

  // Press and release inside one frame: both edges are seen, the key is not held.
  ASSERT_TRUE(Input::InjectKey("Left Ctrl", true));
  // The release must not wipe the press recorded earlier in the same frame, or a game that polls
  // once per frame would miss the tap.
  ASSERT_TRUE(Input::InjectKey("Left Ctrl", false));
  EXPECT_TRUE(Input::GetKeyDown("Left Ctrl"));
  EXPECT_TRUE(Input::GetKeyUp("Left Ctrl"));
  EXPECT_FALSE(Input::GetKey("Left Ctrl"));
  EXPECT_FALSE(Input::InjectKey("NoSuchKey", true));
}

TEST_F(InputTest, KeyRepeatEventsDoNotMakeNewPresses) {
  Input::InjectKey("Space", true);
  Input::EndFrame();
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_SPACE;
  // A nonzero repeat marks the event as auto-repeat of a key already held, so it must leave the
  // edge state alone.
  e.key.repeat = 1;
  Input::HandleEvent(e);
  EXPECT_FALSE(Input::GetKeyDown("Space"));
  EXPECT_TRUE(Input::GetKey("Space"));
}

TEST_F(InputTest, MouseLeftButtonIsPointerMinusOneAndFingersGetLowestFreeIds) {
  Input::InjectMousePosition(100, 50);
  Input::InjectMouseButton(SDL_BUTTON_LEFT, true);
  // The relative move adds to the position, 100 + 10 = 110. Only this move shows up in
  // MouseDelta(); placing the pointer at (100, 50) adds nothing to it.
  Input::InjectMouseMove(10, 0);
  ASSERT_NE(Input::FindTouch(-1), nullptr);
  EXPECT_EQ(Input::FindTouch(-1)->position, Vec2(110, 50));
  EXPECT_EQ(Input::MouseDelta(), Vec2(10, 0));

  // SDL reports finger coordinates as fractions of the window, so the size has to be set first:
  // 0.5 * 1000 = 500 and 0.5 * 500 = 250.
  Input::SetWindowSize(1000, 500);
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 77;
  f.tfinger.x = 0.5f;
  f.tfinger.y = 0.5f;
  Input::HandleEvent(f);
  f.tfinger.fingerId = 78;
  Input::HandleEvent(f);
  ASSERT_NE(Input::FindTouch(0), nullptr);
  EXPECT_EQ(Input::FindTouch(0)->position, Vec2(500, 250));
  EXPECT_NE(Input::FindTouch(1), nullptr);
  f.type = SDL_FINGERUP;
  f.tfinger.fingerId = 77;
  Input::HandleEvent(f);
  EXPECT_EQ(Input::FindTouch(0), nullptr);
  f.type = SDL_FINGERDOWN;
  // Finger 78 still holds id 1, so the new finger takes the freed id 0 rather than 2.
  f.tfinger.fingerId = 79;
  Input::HandleEvent(f);
  EXPECT_NE(Input::FindTouch(0), nullptr) << "a freed id is given out again";

  // SDL's mouse events synthesised from fingers are ignored: no phantom mouse pointer.
  Input::InjectMouseButton(SDL_BUTTON_LEFT, false);
  // The real button was released just above, so a pointer -1 found after this event could come
  // only from the synthesised press.
  SDL_Event m{};
  m.type = SDL_MOUSEBUTTONDOWN;
  m.button.which = SDL_TOUCH_MOUSEID;
  m.button.button = SDL_BUTTON_LEFT;
  Input::HandleEvent(m);
  EXPECT_EQ(Input::FindTouch(-1), nullptr);

  // The stream numbers every change; downs and ups come out in order.
  const auto& ev = Input::PointerEvents();
  // EndFrame() is not called in this test, so the stream still begins with the mouse press made at
  // the top.
  ASSERT_GE(ev.size(), 3u);
  for (size_t i = 1; i < ev.size(); ++i) EXPECT_GT(ev[i].serial, ev[i - 1].serial);
  EXPECT_EQ(ev.front().pointerId, -1);
}

TEST_F(InputTest, ReleaseOfAPointerNeverPressedIsIgnored) {
  // An unchanged serial shows that no event was recorded for the stray release.
  uint64_t before = Input::LastPointerSerial();
  Input::InjectTouch(4, PointerPhase::Up, Vec2(1, 1));
  EXPECT_EQ(Input::LastPointerSerial(), before);
}

TEST_F(InputTest, InjectedGamepadHasEdgesAndStickDeadZone) {
  Input::InjectGamepadButton(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(Input::GamepadCount(), 1);
  EXPECT_TRUE(Input::GetGamepadButtonDown(SDL_CONTROLLER_BUTTON_A));
  Input::EndFrame();
  EXPECT_TRUE(Input::GetGamepadButton(SDL_CONTROLLER_BUTTON_A));
  EXPECT_FALSE(Input::GetGamepadButtonDown(SDL_CONTROLLER_BUTTON_A));
  // A small deflection must read as exactly 0, so a resting stick causes no drift.
  Input::InjectGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.1f);
  EXPECT_EQ(Input::GetGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX), 0.f);
  Input::InjectGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, 1.f);
  EXPECT_FLOAT_EQ(Input::GetGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX), 1.f);
  Input::InjectGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, -0.6f);
  float v = Input::GetGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX);
  EXPECT_LT(v, 0.f);
  // Full deflection still reads 1, so values outside the dead zone are rescaled rather than passed
  // through. With a linear zone of 0.2, for example, -0.6 would become -(0.6 - 0.2) / 0.8 = -0.5.
  EXPECT_GT(v, -0.6f);
}

}  // namespace
}  // namespace eng
