// The backroom mode in the real game, through its controls: a death by bites and the revive
// after a rewarded ad, a restart, the main-gun taps, a win by time-out and damage past zero.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "backroom/BackroomCharacter.h"
#include "backroom/UIDeadBackroom.h"
#include "backroom/UIWinBackroom.h"
#include "backroom/BackroomManager.h"
#include "backroom/BackroomPlayer.h"
#include "backroom/BackroomSpawnPoint.h"
#include "backroom/UIBackroom.h"
#include "core/events/EventDispatcher.h"
#include "core/game/GameManager.h"
#include "core/ui/screens/ScreenNames.h"
#include "core/ui/screens/UIManager.h"
#include "core/ui/widgets/CountdownTimer.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "services/ads/AdsService.h"
#include "tests/support/GameFixture.h"

namespace {

// Drives the real game through RunScript. The hud, manager and player pointers stay null until
// EnterRound has run, so a test calls it before anything else; Record comes after it, so the
// timeline leaves out the events of the way in.
class BackroomModeTest : public GameFixture {
 protected:
  // Has no behaviour of its own: it is the listener object handed to ListenRaw.
  struct Recorder : eng::Component {};

  // The log sink captures `this`, so it is removed before the base fixture is torn down. The ad
  // outcome is static and would otherwise carry over into the next test.
  void TearDown() override {
    if (sink_) eng::Log::RemoveSink(sink_);
    AdsService::SetScriptedOutcome(AdsOutcome::Overlay);
    GameFixture::TearDown();
  }

  /// From the menu into a backroom round, with a one-second pre-round count.
  void EnterRound() {
    BootToMainMenu();
    hud = UIManager::Ins()->Find<UIBackroom>();
    ASSERT_NE(hud, nullptr) << "the backroom HUD is preloaded at start-up";
    // Set before the menu taps so that the round about to be entered counts down from 1 s and the
    // five-second wait below is enough.
    hud->prepareTime = 1;
    Script("tap btnStart\nframes 10\ntap TheBackroom\nwait-until-state BackroomPrepare 40");
    EXPECT_EQ(hud->PrepareCountdown()->State(), CountdownTimer::RunState::Running);
    Script("wait-until-state Backroom 5");
    manager = BackroomManager::Ins();
    player = manager->Player();
    ASSERT_NE(player, nullptr);
  }

  // A fatal assertion ends just the function it stands in, so after a failed script the calling
  // test still goes on; the failure is recorded with the script's output.
  void Script(const std::string& text) {
    std::string out;
    ASSERT_EQ(RunScript(text, &out), 0) << out;
  }

  /// From now on, the named events and the body's damage lines go into one timeline.
  void Record(std::initializer_list<EventID> ids) {
    eng::GameObject* go = Scene()->CreateGameObject("Recorder");
    recorder_ = go->AddComponent<Recorder>();
    for (EventID id : ids)
      EventDispatcher::Ins()->ListenRaw(id, recorder_.Get(), int(id), [this, id](const std::any& p) {
        std::string detail;
        if (const PlayerDeathData* d = std::any_cast<PlayerDeathData>(&p)) detail = eng::EnumName(d->deathType);
        if (const GameMode* m = std::any_cast<GameMode>(&p)) detail = eng::EnumName(*m);
        if (const WeaponType* w = std::any_cast<WeaponType>(&p)) detail = eng::EnumName(*w);
        std::string entry = eng::EnumName(id);
        if (!detail.empty()) entry.append(1, ' ').append(detail);
        timeline.push_back(entry);
      });
    // A second Record adds further listeners but keeps the first sink; a second sink would put
    // every damage line into the timeline twice.
    if (sink_) return;
    sink_ = eng::Log::AddSink([this](const eng::LogLine& l) {
      // rfind with position 0 can match only at the start, so this is a prefix test.
      if (l.text.rfind("PlayerBackroom: take", 0) == 0) timeline.push_back("damage");
    });
  }
  // Compares whole entries: "OnPlayerDead" does not count "OnPlayerDead Normal".
  int Count(const std::string& entry) const { return int(std::count(timeline.begin(), timeline.end(), entry)); }
  // Gives the first match, or -1 when there is none. Since -1 is below every real index, an order
  // check also needs proof that the entry exists.
  int IndexOf(const std::string& entry) const {
    auto it = std::find(timeline.begin(), timeline.end(), entry);
    return it == timeline.end() ? -1 : int(it - timeline.begin());
  }
  int CountIn(const std::string& state) const {
    int n = 0;
    for (BackroomCharacter* c : manager->Characters()) n += c->StateName() == state;
    return n;
  }

  UIBackroom* hud = nullptr;
  BackroomManager* manager = nullptr;
  BackroomPlayer* player = nullptr;
  std::vector<std::string> timeline;

 private:
  eng::Handle<Recorder> recorder_;
  int sink_ = 0;
};

TEST_F(BackroomModeTest, ADeathByBitesFreezesTheRoundAndAGrantedAdRevivesWithoutARestart) {
  EnterRound();
  // Must be in place before btnContinue is tapped, because that tap asks for the ad.
  AdsService::SetScriptedOutcome(AdsOutcome::Grant);
  Record({EventID::OnPlayerDead, EventID::OnPlayerDeadBackroom, EventID::OnPlayerRevive, EventID::OnPlayerReviveAds});
  // A nextbot is killed first: its replacement must never come after the restart below.
  BackroomCharacter* victim = manager->Characters().front();
  BackroomSpawnPoint* post = victim->spawnOwner.Get();
  victim->TakeDamage(100000);
  ASSERT_TRUE(post->HasPendingSpawn());
  Script("teleport-to NextbotSpawn\nwait-until player.alive == false 30");

  // Index of the last damage line, found from the back. With damage, damage, OnPlayerDead,
  // OnPlayerDeadBackroom the reverse search stops after 2 steps, giving 4 - 1 - 2 = 1. With no
  // damage line it gives -1, which the next assertion rules out.
  const int lastDamage = int(timeline.size()) - 1 - int(std::find(timeline.rbegin(), timeline.rend(), "damage") - timeline.rbegin());
  ASSERT_GE(IndexOf("damage"), 0);
  EXPECT_EQ(Count("OnPlayerDead Normal"), 1);
  EXPECT_EQ(Count("OnPlayerDeadBackroom"), 1);
  EXPECT_LT(lastDamage, IndexOf("OnPlayerDead Normal"));
  EXPECT_LT(IndexOf("OnPlayerDead Normal"), IndexOf("OnPlayerDeadBackroom"));
  EXPECT_TRUE(GameManager::IsState(GameState::BackroomPrepare));
  EXPECT_EQ(CountIn("Wait"), int(manager->Characters().size()));
  CountdownTimer* count = hud->GameplayCountdown();
  // Kept to show that the clock stands still through the death screen and goes on from the same
  // value after the revive.
  const float frozen = count->Remaining();
  EXPECT_EQ(count->State(), CountdownTimer::RunState::Paused);

  UIManager* ui = UIManager::Ins();
  auto* dead = ui->Find<UIDeadBackroom>();
  ASSERT_NE(dead, nullptr);
  EXPECT_TRUE(dead->IsOpen());
  EXPECT_FALSE(ui->IsOpened("UIDead")) << "not the sandbox death screen";
  // The two waits, 1.8 s and then 0.4 s more, bracket the 2 s flash: the panel is still hidden
  // before it ends and shown by 2.2 s.
  Seconds(1.8f);
  EXPECT_FALSE(dead->mainPanel->ActiveSelf()) << "the red flash lasts 2 s";
  Seconds(0.4f);
  EXPECT_TRUE(dead->mainPanel->ActiveSelf());
  EXPECT_FLOAT_EQ(count->Remaining(), frozen);
  EXPECT_EQ(CountIn("Wait"), int(manager->Characters().size()));

  const std::string weapon = eng::EnumName(WeaponType::Handgun01);
  Script("tap btnContinue\nwait 0.7");
  EXPECT_FALSE(dead->IsOpen());
  EXPECT_EQ(Count("OnPlayerReviveAds Backroom"), 1);
  EXPECT_EQ(Count("OnPlayerRevive Backroom"), 0) << "a paid revive never posts the plain one";
  EXPECT_TRUE(GameManager::IsState(GameState::Backroom));
  EXPECT_FALSE(player->IsDead());
  EXPECT_EQ(player->currentHp, player->hp);
  EXPECT_NEAR(player->transform().Position().x, -37.5f, 0.01f) << "at spawn point 0";
  EXPECT_NEAR(player->transform().Position().z, -37.5f, 0.01f);
  EXPECT_EQ(count->State(), CountdownTimer::RunState::Running);
  Seconds(0.5f);
  EXPECT_LT(count->Remaining(), frozen);

  // Killed again, then Restart: the handgun again, and after 25 s no leftover nextbot.
  Script("teleport-to NextbotSpawn\nwait-until player.alive == false 30\nwait 2.2\ntap btnRespawn\nframes 2");
  // The ad revive posted no plain event, so this single one belongs to the Restart tap.
  EXPECT_EQ(Count("OnPlayerRevive Backroom"), 1);
  EXPECT_TRUE(GameManager::IsState(GameState::BackroomPrepare));
  Script("expect player.weapon == Handgun01\nwait 25");
  EXPECT_EQ(manager->Characters().size(), 5u) << "one per spawn point, none left over";
}

TEST_F(BackroomModeTest, TapsOnTheMainGunButtonAndAWinByTimeOutWithNoKey) {
  EnterRound();
  Record({EventID::OnChangeWeapon});
  // Two taps 0.4 s apart put the crowbar in hand; a third 0.4 s later goes back, untoggled.
  Script("wait 1\ntap btnMainGun\nwait 0.4\ntap btnMainGun\nwait 0.4\ntap btnMainGun");
  // The first tap posts a change even though it names the handgun, so three taps give three
  // entries.
  EXPECT_EQ(timeline, (std::vector<std::string>{"OnChangeWeapon Handgun01", "OnChangeWeapon Crowbar",
                                                "OnChangeWeapon Handgun01"}));
  EXPECT_FALSE(hud->IsMelee());
  // The desktop key does the same through the button.
  timeline.clear();
  // The one-second wait sets these presses apart from the taps above, so the sequence begins with
  // the handgun again.
  Script("wait 1\nkey 2 press\nframes 1\nwait 0.3\nkey 2 press\nframes 1");
  EXPECT_EQ(timeline, (std::vector<std::string>{"OnChangeWeapon Handgun01", "OnChangeWeapon Crowbar"}));
  EXPECT_TRUE(hud->IsMelee());

  // The round runs out with no key taken: a win, the game's fifth, which asks for a rating.
  GameManager::Ins()->winCount = 4;
  const int wins = GameManager::Ins()->winCount;
  CountdownTimer* count = hud->GameplayCountdown();
  // Replaces the round's long clock with half a second; the one-second wait then runs past its
  // end.
  count->countdownTime = 0.5f;
  count->StartCountDown(true);
  Seconds(1);
  UIManager* ui = UIManager::Ins();
  EXPECT_TRUE(ui->IsOpened("UIWinBackroom"));
  EXPECT_TRUE(GameManager::IsState(GameState::BackroomPrepare));
  EXPECT_EQ(manager->keyCollected, 0);
  EXPECT_EQ(GameManager::Ins()->winCount, wins + 1);
  EXPECT_TRUE(manager->Characters().empty());
  EXPECT_TRUE(ui->IsOpened(kRatingScreen));
  // The rating screen opened along with the win screen; it is closed before btnRespawn is tapped.
  ui->CloseUI(kRatingScreen);

  // Play again; then damage past zero shows 0 and posts each death event once.
  Script("tap btnRespawn\nwait-until-state Backroom 5");
  EXPECT_FALSE(ui->IsOpened("UIWinBackroom"));
  EXPECT_EQ(manager->Characters().size(), 5u);
  Record({EventID::OnPlayerDead, EventID::OnPlayerDeadBackroom});
  // The sink from the first Record has been running since then, so older entries are dropped
  // before the hits are counted.
  timeline.clear();
  // Five more than the hit points left, so the result has to be held at 0. The second hit lands on
  // a dead body and must add neither a damage line nor another death event.
  player->TakeDamage(player->currentHp + 5);
  player->TakeDamage(10);
  EXPECT_EQ(hud->txtHealth->text, "0");
  EXPECT_EQ(player->currentHp, 0);
  EXPECT_EQ(timeline, (std::vector<std::string>{"damage", "OnPlayerDead Normal", "OnPlayerDeadBackroom"}));
}

}  // namespace
