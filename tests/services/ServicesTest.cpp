// The platform services through the real game and their desktop stand-ins: the weekly
// reminders, the remote ad interval and the rating popup.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/ui/screens/RatingPrompt.h"
#include "core/ui/screens/UIManager.h"
#include "engine/core/Log.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/storage/StoredSettings.h"
#include "services/rating/PopupRating.h"
#include "services/remote/RemoteConfigFetcher.h"
#include "tests/support/GameFixture.h"

namespace fs = std::filesystem;

namespace {

// Run reports a failing script together with its output, but its ASSERT ends only Run itself, so
// the test goes on. WriteRemote replaces the whole file, and the stream is closed by the end of
// the statement, so a boot that follows reads the complete text.
class Services : public GameFixture {
 protected:
  void Run(const std::string& script) {
    std::string out;
    ASSERT_EQ(RunScript(script, &out), 0) << out;
  }
  void WriteRemote(const std::string& text) { std::ofstream(fs::path(UserDir()) / "remote_config.json") << text; }
};

TEST_F(Services, LeavingOnAWednesdayAfternoonSchedulesTheWeekOnce) {
  BootToMainMenu();
  // 2026-12-23 is a Wednesday.
  Run("clock 2026-12-23T15:00\napp focus-lost\nexpect notifications == 14");
  auto list = eng::Notifications().Scheduled();
  // Stops here on a wrong count, because the table below indexes up to slot 13.
  ASSERT_EQ(list.size(), 14u);
  // Fourteen slots are seven days of two times: slot = day * 2, plus 1 for 20:00. Slot 3 is day 1
  // at 20:00, the 24th; slot 12 is day 6 at 11:00, the 29th. Titles repeat every six slots, so 12
  // and 13 carry those of 0 and 1.
  struct Want {
    size_t slot;
    const char* fire;
    const char* title;
  } wants[] = {
      {0, "2026-12-30T11:00:00", "Desert Battlefield🤩🤩 "},  // today's 11:00 is past: next week
      {1, "2026-12-23T20:00:00", "Vast open world🥰🤗🥰 "},
      {2, "2026-12-24T11:00:00", "🤩🔫Diverse weapons🔫🤩 "},
      {3, "2026-12-24T20:00:00", "👉👽Survival combat👉👽 "},
      {12, "2026-12-29T11:00:00", "Desert Battlefield🤩🤩 "},  // (12 + 0 + 0) mod 6
      {13, "2026-12-29T20:00:00", "Vast open world🥰🤗🥰 "},
  };
  for (const Want& w : wants) {
    EXPECT_EQ(list[w.slot].fireTime.ToString(), w.fire) << w.slot;
    EXPECT_EQ(list[w.slot].title, w.title) << w.slot;
    // Each slot repeats weekly, so one set of fourteen goes on covering every day.
    EXPECT_EQ(list[w.slot].repeatDays, 7);
    EXPECT_EQ(list[w.slot].channel, "default_channel");
  }
  EXPECT_EQ(list[0].text, " Non-stop combat!");
  // Leaving again replaces the set; the file holds one set, written once per change.
  Run("app focus-lost\nexpect notifications == 14");
  auto* desktop = dynamic_cast<eng::DesktopNotifications*>(&eng::Notifications());
  ASSERT_TRUE(desktop);
  // Two departures make two writes. Saving after each single notification would give many more.
  EXPECT_EQ(desktop->Writes(), 2);
  std::ifstream in(fs::path(UserDir()) / "notifications.json");
  nlohmann::json file = nlohmann::json::parse(in);
  EXPECT_EQ(file.size(), 14u);
  ASSERT_EQ(desktop->Channels().size(), 1u);
  EXPECT_EQ(desktop->Channels()[0].description, "Full Lives");
  EXPECT_TRUE(desktop->HasPermission());
}

// Values below 30, a wrong type and broken JSON all end as 30, and 45 passes unchanged. The
// 1000000000000 does not fit a 32-bit int, so it has to be capped at 86400 before narrowing, not
// wrapped.
TEST_F(Services, TheRemoteAdIntervalIsReadTwoSecondsInAndKeptInRange) {
  struct Case {
    const char* file;
    int interval;
  } cases[] = {
      {R"({"Time_Show_Ads": 0})", 30},      {R"({"Time_Show_Ads": 45})", 45},
      {R"({"Time_Show_Ads": -5})", 30},     {R"({"Time_Show_Ads": 1000000000000})", 86400},
      {R"({"Time_Show_Ads": "soon"})", 30}, {"{ not json", 30},
  };
  for (const Case& c : cases) {
    WriteRemote(c.file);
    // Without this, the previous pass's "Fetching data..." line would fail the check below.
    eng::Log::ClearRecent();
    BootToMainMenu();
    Seconds(1.5f);
    EXPECT_FALSE(LogHas("Fetching data...")) << "the fetch waits 2 s from the game's first frame";
    // Together with the 1.5 s above this makes 3.5 s, past the 2 s wait.
    Seconds(2);
    EXPECT_EQ(RemoteConfigFetcher::FetchedTimeShowAds(), c.interval) << c.file;
    // Each pass needs its own boot, so that its file is the one fetched.
    GameLoop::Shutdown();
  }
  // The log outlives the shutdown, and the last case is the malformed one.
  EXPECT_TRUE(eng::Log::Contains("remote_config.json is malformed"));
}

TEST_F(Services, WithoutANetworkNothingIsFetched) {
  WriteRemote(R"({"Time_Show_Ads": 45})");
  // Boot is used without waiting for the main menu, so the network is off well before the fetch is
  // due.
  Boot();
  Run("service network off");
  Seconds(9);
  EXPECT_TRUE(LogHas("Error. Check internet connection!"));
  EXPECT_FALSE(LogHas("Fetching data..."));
  // The file offers 45, so 30 shows that it was not read.
  EXPECT_EQ(RemoteConfigFetcher::FetchedTimeShowAds(), 30);
}

TEST_F(Services, TheRatingPopupAsksEveryFifthWinUntilRated) {
  BootToMainMenu();
  EXPECT_FALSE(RatingPrompt::AfterWin(4));
  ASSERT_TRUE(RatingPrompt::AfterWin(5));
  auto* popup = UIManager::Ins()->Find<PopupRating>();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->LitStars(), 0);
  // Stars are numbered from 0, so star2 lights three and star4 lights all five.
  Run("tap star2\nframes 2");
  EXPECT_EQ(popup->LitStars(), 3);
  // Three stars offer OK; only the full five below swap it for Rate, which leads to the store.
  EXPECT_TRUE(popup->btnOk.Get()->gameObject()->ActiveSelf());
  EXPECT_FALSE(popup->btnRate.Get()->gameObject()->ActiveSelf());
  Run("tap star4\nframes 2");
  EXPECT_EQ(popup->LitStars(), 5);
  EXPECT_TRUE(popup->btnRate.Get()->gameObject()->ActiveSelf());
  EXPECT_EQ(eng::StoredSettings::GetInt("RateGame", 0), 0) << "only Rate stores it";
  Run("tap btnRate\nframes 2");
  EXPECT_EQ(eng::StoredSettings::GetInt("RateGame", 0), 1);
  EXPECT_EQ(eng::LastOpenedUrl(), "market://details?id=com.physbox.sandbox");
  EXPECT_TRUE(LogHas("Open store page: market://details?id="));
  EXPECT_FALSE(popup->IsOpen());
  // Ten is a multiple of five, so only the stored RateGame value can be holding the popup back.
  EXPECT_FALSE(RatingPrompt::AfterWin(10)) << "a player who rated is not asked again";
}

}  // namespace
