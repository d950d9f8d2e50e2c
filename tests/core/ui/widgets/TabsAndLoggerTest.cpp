// The spawn-menu tabs and the on-screen log.
#include "WidgetScene.h"

#include "core/ui/widgets/LoggerDebug.h"
#include "core/ui/widgets/TabControl.h"
#include "engine/core/EnumTable.h"

namespace {

// Builds a tab bar with one button and one content panel for each spawn category, then adds the
// control that switches between them. Tests select tabs by index or by tapping, and look at which
// panels are active. The item builder is shared by the whole TabContent class, so it is cleared
// after each test.
class TabsTest : public WidgetScene {
 protected:
  void SetUp() override {
    WidgetScene::SetUp();
    eng::GameObject* bar = Rect("Tabs", nullptr, eng::Vec2(0), eng::Vec2(1920, 100));
    for (size_t i = 0; i < eng::EnumCount<SpawnItemCategory>(); ++i) {
      eng::ui::Button* b = Button("tab" + std::to_string(i), bar, eng::Vec2(float(i) * 150, 0));
      auto* tab = b->gameObject()->AddComponent<TabContent>();
      tab->category = SpawnItemCategory(i);
      // The panel hangs under the canvas and not under its tab button, so hiding a button does not
      // hide the panel with it.
      tab->content = Rect("content" + std::to_string(i), canvas, eng::Vec2(0, 200));
      tab->content.Get()->SetActive(false);
      tabs.push_back(tab);
    }
    // Added after the tabs, since the control is expected to hold all ten without a frame having
    // run.
    control = bar->AddComponent<TabControl>();
  }
  void TearDown() override {
    // The builder set in a test captures that test's locals by reference, so it must not outlive
    // the test.
    TabContent::SetItemBuilder(nullptr);
    WidgetScene::TearDown();
  }
  std::vector<TabContent*> tabs;
  TabControl* control = nullptr;
};

TEST_F(TabsTest, SelectingActivatesExactlyOneTabAndOutOfRangeChangesNothing) {
  ASSERT_EQ(control->tabButtons.size(), 10u);
  control->SelectTab(3);
  EXPECT_EQ(control->ActiveIndex(), 3);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(tabs[i]->content.Get()->ActiveSelf(), i == 3) << i;
  // The valid indexes are 0 to 9, so this is one past the end and the next call is one before the
  // start.
  control->SelectTab(10);
  control->SelectTab(-1);
  EXPECT_EQ(control->ActiveIndex(), 3);
  EXPECT_TRUE(tabs[3]->content.Get()->ActiveSelf());
}

TEST_F(TabsTest, AClickSwitchesTabsAndAnEmptyTabAsksForItsEntriesOnce) {
  std::vector<SpawnItemCategory> built;
  TabContent::SetItemBuilder([&](TabContent& tab) {
    built.push_back(tab.Category());
    // Adding an item makes the tab non-empty, which is why the second visit to tab 9 asks for
    // nothing. The picture used is just one that is at hand.
    tab.AddItem(tab.ItemParentContent()->gameObject()->GetComponent<eng::ui::Image>());
  });
  control->SelectTab(0);
  Frames(1);
  ASSERT_TRUE(ui->Tap("tab9"));
  Frames(1);
  EXPECT_EQ(control->ActiveIndex(), 9);
  EXPECT_FALSE(tabs[0]->content.Get()->ActiveSelf());
  ASSERT_TRUE(ui->Tap("tab0"));
  Frames(1);
  ASSERT_TRUE(ui->Tap("tab9"));
  Frames(1);
  // Tab 0 asked when it was selected from code and tab 9 at its first tap; going back to either
  // added no request.
  EXPECT_EQ(built, (std::vector<SpawnItemCategory>{SpawnItemCategory::Nextbots, SpawnItemCategory::Bombs}));
}

TEST_F(TabsTest, MapDependentTabsHideOnTheirMaps) {
  struct Case {
    MapType map;
    bool modes, bombs;
  } cases[] = {{MapType::FlatGrass, false, true}, {MapType::BigCity, true, false}, {MapType::Desert, true, true}};
  // One control goes through the maps in turn, so a hidden tab must also come back: tab 6 is
  // hidden on FlatGrass and shown again on BigCity, and tab 9 is hidden on BigCity and shown again
  // on Desert.
  for (const Case& c : cases) {
    control->RepositionTabButtons(c.map);
    EXPECT_EQ(tabs[6]->gameObject()->ActiveSelf(), c.modes) << eng::EnumName(c.map);
    EXPECT_EQ(tabs[9]->gameObject()->ActiveSelf(), c.bombs) << eng::EnumName(c.map);
    EXPECT_TRUE(tabs[5]->gameObject()->ActiveSelf());
  }
}

// Gives the logger a fixed clock so that whole lines can be compared, and resets the static state
// that loggers share between tests.
class LoggerDebugTest : public WidgetScene {
 protected:
  void SetUp() override {
    WidgetScene::SetUp();
    LoggerDebug::SetClock([] { return std::string("12:34:56.789"); });
    LoggerDebug::ClearHeld();
  }
  void TearDown() override {
    LoggerDebug::SetClock(nullptr);
    WidgetScene::TearDown();
  }
  LoggerDebug* MakeLogger(bool enable) {
    eng::GameObject* go = Rect("Logger", nullptr);
    // Stands for text already in the area; the expected output lacks it, so starting the logger
    // must clear it.
    TextChild("Area", go)->text = "left over";
    // Sets enableDebug before the component starts, because startup already writes a line or hides
    // the area depending on it.
    scene.BeginConstruction();
    auto* log = go->AddComponent<LoggerDebug>();
    log->enableDebug = enable;
    scene.EndConstruction();
    return log;
  }
};

TEST_F(LoggerDebugTest, KeepsColouredStampedLinesAndEmptiesBeforeTheFifteenth) {
  EXPECT_EQ(LoggerDebug::Instance(), nullptr);
  LoggerDebug* log = MakeLogger(true);
  EXPECT_EQ(LoggerDebug::Instance(), log);
  EXPECT_EQ(log->Text(), "<color=\"white\">12:34:56.789 LoggerDebug enabled</color>\n");

  log->LogInfo("a");
  log->LogWarning("b");
  log->LogError("c");
  EXPECT_EQ(log->Text(),
            "<color=\"white\">12:34:56.789 LoggerDebug enabled</color>\n"
            "<color=\"green\">12:34:56.789 a</color>\n"
            "<color=\"yellow\">12:34:56.789 b</color>\n"
            "<color=\"red\">12:34:56.789 c</color>\n");

  // 4 lines so far; ten more make 14, and the fifteenth empties the area first.
  for (int i = 0; i < 10; ++i) log->LogInfo("line" + std::to_string(i));
  EXPECT_NE(log->Text().find("line9"), std::string::npos);
  EXPECT_NE(log->Text().find("enabled"), std::string::npos);
  // The start line, three levels and ten loop lines make 14, so this one finds the area full and
  // ends up alone in it.
  log->LogInfo("fresh");
  EXPECT_EQ(log->Text(), "<color=\"green\">12:34:56.789 fresh</color>\n");

  scene.DestroyImmediate(log->gameObject());
  EXPECT_EQ(LoggerDebug::Instance(), nullptr) << "a destroyed logger is not the instance";
}

TEST_F(LoggerDebugTest, ADisabledLoggerHidesItsAreaAndTheLastCreatedIsTheInstance) {
  LoggerDebug* first = MakeLogger(true);
  LoggerDebug* second = MakeLogger(false);
  // Being disabled does not keep the newer logger from becoming the instance, and the first one
  // keeps its area visible.
  EXPECT_EQ(LoggerDebug::Instance(), second);
  EXPECT_FALSE(second->IsEnabled());
  EXPECT_FALSE(second->debugAreaText.Get()->IsEnabled());
  EXPECT_EQ(second->Text(), "");
  EXPECT_TRUE(first->debugAreaText.Get()->IsEnabled());
}

}  // namespace
