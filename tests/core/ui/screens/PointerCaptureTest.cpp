// The pointer on a map: captured for the look, freed while a notice or screen needs it, captured
// again when the last one closes; the mouse presses HUD buttons only while it is free.
#include <gtest/gtest.h>

#include <SDL.h>

#include "core/level/MapArrival.h"
#include "core/level/MapType.h"
#include "core/ui/screens/UIManager.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/GameFixture.h"

namespace {

class PointerCaptureTest : public GameFixture {
 protected:
  // A mouse click on the named widget, as the window's mouse events deliver it.
  void ClickWidget(const std::string& name) {
    eng::Vec2 p;
    ASSERT_TRUE(Scene()->System<eng::ui::UiSystem>().WidgetPoint(name, &p)) << name;
    eng::Input::InjectMousePosition(p.x, p.y);
    eng::Input::InjectMouseButton(SDL_BUTTON_LEFT, true);
    Frames(1);
    eng::Input::InjectMouseButton(SDL_BUTTON_LEFT, false);
    Frames(2);
  }
  bool Open(const std::string& screen) const {
    for (const std::string& s : UIManager::Ins()->OpenScreens())
      if (s == screen) return true;
    return false;
  }
  void PressEscape() {
    eng::Input::InjectKey("Escape", true);
    eng::Input::InjectKey("Escape", false);  // within one frame, as a quick tap between slow frames
    Frames(2);
  }
};

TEST_F(PointerCaptureTest, ScreensFreeThePointerAndTheLastToCloseCapturesItAgain) {
  BootToMainMenu();
  EXPECT_FALSE(eng::Input::IsCursorCaptured());
  ASSERT_TRUE(MapArrival::StartOnMap(MapType::FlatGrass));
  Frames(10);
  // The first visit's notice needs the pointer: free, and the mouse answers it.
  EXPECT_FALSE(eng::Input::IsCursorCaptured());
  ClickWidget("btnBombNoticeNo");
  EXPECT_TRUE(eng::Input::IsCursorCaptured());
  // Captured, a click acts on the world, not on the HUD button under the hidden pointer.
  ClickWidget("btnEditor");
  EXPECT_FALSE(Open("PopupEditor"));
  // Escape frees it; then the mouse presses the HUD.
  PressEscape();
  EXPECT_FALSE(eng::Input::IsCursorCaptured());
  ClickWidget("btnEditor");
  ASSERT_TRUE(Open("PopupEditor"));
  // With the menu open Escape leaves the capture alone; closing the last screen captures again.
  PressEscape();
  EXPECT_FALSE(eng::Input::IsCursorCaptured());
  ClickWidget("btnClose");
  EXPECT_FALSE(Open("PopupEditor"));
  EXPECT_TRUE(eng::Input::IsCursorCaptured());
  // Settings from the HUD frees it too, and the menu keeps it free.
  PressEscape();
  ClickWidget("btnSetting");
  ASSERT_TRUE(Open("UISetting"));
  EXPECT_FALSE(eng::Input::IsCursorCaptured());
  ClickWidget("btnMenu");
  Seconds(3);
  EXPECT_FALSE(eng::Input::IsCursorCaptured());
}

}  // namespace
