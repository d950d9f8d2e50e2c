// The player meets damaged files through the real game: a map file that does not parse, a
// screen layout that does not parse, a save folder that cannot be written. Each gives a plain
// message, never a wrong map, a dead HUD or a blank screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/level/MapBuilder.h"
#include "engine/core/Resources.h"
#include "engine/storage/SaveStore.h"
#include "tests/support/GameFixture.h"

namespace fs = std::filesystem;

namespace {

// A copy of the game's resources (links to the real files) with one file replaced by `text`.
class DamagedResource : public GameFixture {
 protected:
  void Damage(const std::string& relative, const std::string& text) {
    root_ = fs::path(UserDir()).parent_path() / (fs::path(UserDir()).filename().string() + "-res");
    const fs::path real = PB_SOURCE_DIR "/resources";
    for (const auto& e : fs::recursive_directory_iterator(real)) {
      fs::path to = root_ / fs::relative(e.path(), real);
      if (e.is_directory())
        fs::create_directories(to);
      else
        fs::create_symlink(e.path(), to);
    }
    fs::remove(root_ / relative);
    std::ofstream(root_ / relative) << text;
    eng::Resources::SetRoot(root_.string());
    MapBuilder::ClearCache();
  }
  void TearDown() override {
    GameFixture::TearDown();
    eng::Resources::SetRoot(PB_SOURCE_DIR "/resources");
    MapBuilder::ClearCache();
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
  }
  fs::path root_;
};

TEST_F(DamagedResource, ADamagedMapKeepsThePlayerOnTheMapSelectionWithANotice) {
  Damage("Maps/FlatGrass.json", "{\"name\": ");
  BootToMainMenu();
  std::string out;
  EXPECT_EQ(RunScript("tap btnStart\nframes 10\ntap FlatGrass\nframes 5\n"
                      "expect screens contains UISelectMap\n"
                      "expect screens !contains UILoading\n"
                      "expect screens !contains UIGameplay\n"
                      "expect message contains FlatGrass could not be loaded\n"
                      "expect map == BigCity\n"
                      "expect state == MainMenu\n",
                      &out),
            0)
      << out;
}

TEST_F(DamagedResource, ADamagedScreenLayoutShowsAnErrorNamingTheFileWithAWayBack) {
  Damage("UI/UISelectMap.json", "{\"children\": [");
  BootToMainMenu();
  std::string out;
  EXPECT_EQ(RunScript("tap btnStart\nframes 5\n"
                      "expect screens contains UILayoutError\n"
                      "tap btnErrorBack\nframes 5\n"
                      "expect screens !contains UILayoutError\n"
                      "expect screens contains UIMainMenu\n"
                      "expect state == MainMenu\n",
                      &out),
            0)
      << out;
  EXPECT_TRUE(LogHas("UI/UISelectMap.json does not parse"));
}

using PlayerNotices = GameFixture;

// A save that cannot be written and a damaged file set aside are each told once a session.
TEST_F(PlayerNotices, AFailedSaveAndADamagedFileAreEachToldOnce) {
  std::ofstream(fs::path(UserDir()) / "settings.json") << "{\"Sensitivity\": ";
  BootToMainMenu();
  std::string out;
  EXPECT_EQ(RunScript("expect message contains damaged save file was set aside\n", &out), 0) << out;
  Seconds(6);
  EXPECT_EQ(RunScript("expect message == \"\"\n", &out), 0) << out;
  // The temporary file's place is taken by a folder: every save fails.
  fs::create_directories(eng::SaveStore::FilePath(eng::SaveStore::kDefaultFile) + ".tmp");
  EXPECT_EQ(RunScript("tap btnSetting\nframes 5\ntap btnVolume\nframes 5\n"
                      "expect message contains could not be saved\n",
                      &out),
            0)
      << out;
  Seconds(6);
  EXPECT_EQ(RunScript("tap btnVolume\nframes 5\nexpect message == \"\"\n", &out), 0) << out;
}

}  // namespace
