// The demo screen builds from its layout with every widget bound and works by name.
#include "UiFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ModalWindow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDemo.h"

namespace eng::ui {
namespace {

using UiDemoTest = UiFixture;

TEST_F(UiDemoTest, BuildsBindsAndOpensItsWindowByTap) {
  // The log outlives a single test, so the serial limits the checks below to lines written while
  // this screen is built.
  uint64_t mark = Log::LastSerial();
  GameObject* root = ui::BuildUiDemo(scene_);
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(Log::Contains("not found", mark));
  EXPECT_FALSE(Log::Contains("not understood", mark));
  Frame();
  EXPECT_GT(ui_->GetDrawList().indices.size(), 600u);
  Bind<Slider>(*root, "sldVolume")->SetValue(42);
  // No frame runs after SetValue, so the label must be updated directly by the slider's
  // notification.
  EXPECT_EQ(Bind<Text>(*root, "txtVolumeValue")->text, "42");
  ASSERT_TRUE(ui_->Tap("btnAbout"));
  // Thirty frames are half a second, enough for the window's opening animation to end before the
  // next tap.
  Frame(30);
  EXPECT_TRUE(Bind<ModalWindow>(*root, "AboutWindow")->IsOpen());
  EXPECT_FALSE(ui_->Tap("btnPlay")) << "the open window covers the screen behind it";
  ASSERT_TRUE(ui_->Tap("btnClose"));
  // The closing animation needs frames too before the window can be gone from the scene.
  Frame(30);
  EXPECT_FALSE(scene_.Find("AboutWindow"));
}

}  // namespace
}  // namespace eng::ui
