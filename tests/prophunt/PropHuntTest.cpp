// Prop hunt through the real game: the side popup, the counts, the hunt's start, the one result
// of a game, play again; the computer props' damage rules and the disguise's size.
#include <gtest/gtest.h>

#include <functional>

#include "core/events/EventDispatcher.h"
#include "core/game/GameManager.h"
#include "core/ui/screens/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "prophunt/AIHunt.h"
#include "prophunt/AIProp.h"
#include "prophunt/HideChar.h"
#include "prophunt/HideObj.h"
#include "prophunt/PropHuntController.h"
#include "prophunt/PropPlayer.h"
#include "prophunt/SpawnAnimation.h"
#include "prophunt/UIPropHunt.h"
#include "prophunt/UIPropHuntResults.h"
#include "tests/support/GameFixture.h"

namespace {

// Plays prop hunt through the real screens by running tap scripts. EnterSide has to come before
// Round, Hud or Props are used, since these look up the live round and HUD on each call instead of
// keeping pointers, which also keeps them right after a replay.
class PropHunt : public GameFixture {
 protected:
  // From the menu onto the PropHunt map, through the side popup to the chosen side's HUD.
  void EnterSide(bool hunt, const std::function<void()>& afterBoot = {}) {
    BootToMainMenu();
    // Runs with the menu up and before any tap, so listeners added here are in place ahead of the
    // map.
    if (afterBoot) afterBoot();
    std::string script = "tap btnStart\nframes 10\ntap PropHunt\nwait-until-state PropHuntPrepare 40\nwait 7\n";
    // The hunting side needs one more tap, on btnClose, before its HUD is checked; the prop side
    // only needs a few frames.
    script += hunt ? "tap btnHuntSide\nframes 2\ntap btnPlay\nwait 0.3\ntap btnClose\nwait 0.3\n"
                   : "tap btnPropSide\nframes 2\ntap btnPlay\nframes 5\n";
    script += "expect screens contains UIPropHunt\n";
    Run(script);
  }
  void Run(const std::string& script) {
    std::string out;
    // A failed ASSERT leaves only this helper, so the calling test still runs on; the script's
    // output is printed as the reason.
    ASSERT_EQ(RunScript(script, &out), 0) << out;
  }
  PropHuntController* Round() { return PropHuntController::Live(); }
  UIPropHunt* Hud() { return UIPropHunt::Live(); }
  std::vector<AIProp*> Props() {
    std::vector<AIProp*> v;
    // Handles whose prop is gone are skipped. The result is a copy, so a test can hurt or kill
    // props while looping over it without walking the round's own list.
    for (auto& h : Round()->props)
      if (AIProp* p = h.Get()) v.push_back(p);
    return v;
  }
  bool Opened(const char* screen) { return UIManager::Ins()->IsOpened(screen); }
};

TEST_F(PropHunt, HuntSideCountsAndHuntersOnlyOnceTheStartCountEnds) {
  EnterSide(true);
  EXPECT_EQ(Hud()->currentCount, 10);
  EXPECT_EQ(Props().size(), 10u);
  EXPECT_TRUE(Round()->hunts.empty());
  EXPECT_TRUE(GameManager::IsState(GameState::PropHuntPrepare));
  // The extra half second carries the test safely past the end of the count, where the state
  // changes and the hunters appear.
  Seconds(UIPropHunt::kStartSeconds + 0.5f);
  EXPECT_TRUE(GameManager::IsState(GameState::PropHunt));
  ASSERT_EQ(Round()->hunts.size(), 5u);
  Frames(2);
  for (auto& h : Round()->hunts) EXPECT_EQ(h.Get()->StateName(), "Find");
}

TEST_F(PropHunt, PropSideCountsIncludeThePlayerAndTimeOutWins) {
  EnterSide(false);
  // Six computer props and the player make seven.
  EXPECT_EQ(Hud()->currentCount, 7);
  EXPECT_EQ(Props().size(), 6u);
  // Wins are compared with the count on entry, so those from earlier games do not matter.
  const int wins = GameManager::Ins()->winCount;
  Seconds(UIPropHunt::kStartSeconds + 0.5f);
  EXPECT_EQ(Round()->hunts.size(), 8u);
  // The hunters are kept off the player so the time runs out.
  GameManager::Ins()->player.Get()->GetComponent<PropPlayer>()->currentHp = 1000000;
  // Posting the finish event stands in for the clock running out, which saves playing the whole
  // round.
  Events::Post<EventID::OnPropHuntGameFinish>();
  Frames(2);
  EXPECT_TRUE(Opened("UIWinPropHunt"));
  EXPECT_FALSE(GameManager::Ins()->player.Get()->GetComponent<PropPlayer>()->isDead);
  EXPECT_EQ(GameManager::Ins()->winCount, wins + 1);
  // "None" is the name given when no state is set, so these hunters have stopped acting.
  for (auto& h : Round()->hunts) EXPECT_EQ(h.Get()->StateName(), "None");
}

TEST_F(PropHunt, AWinInTheStartCountIsTheOnlyResultOfTheGame) {
  EnterSide(true);
  const int wins = GameManager::Ins()->winCount;
  // A prop starts with 100 health, so one hit of 100 kills it; with all ten dead the hunting side
  // has won before any hunter exists.
  for (AIProp* p : Props()) p->TakeDamage(100);
  Frames(2);
  EXPECT_TRUE(Opened("UIWinPropHunt"));
  EXPECT_EQ(GameManager::Ins()->winCount, wins + 1);
  // The counts stopped: no hunt starts, and neither the time-out nor a death changes the result.
  Seconds(UIPropHunt::kStartSeconds + 1);
  EXPECT_TRUE(Round()->hunts.empty());
  Events::Post<EventID::OnPropHuntGameFinish>();
  Frames(2);
  EXPECT_FALSE(Opened("UILosePropHunt"));
  EXPECT_EQ(GameManager::Ins()->winCount, wins + 1);
}

TEST_F(PropHunt, HuntSideTimeOutLosesAndFreezesEveryComputerPlayer) {
  EnterSide(true);
  Seconds(UIPropHunt::kStartSeconds + 0.5f);
  // The same event that wins the game for the prop side loses it for the hunting side.
  Events::Post<EventID::OnPropHuntGameFinish>();
  Frames(2);
  EXPECT_TRUE(Opened("UILosePropHunt"));
  for (auto& h : Round()->hunts) EXPECT_EQ(h.Get()->StateName(), "None");
  for (AIProp* p : Props()) EXPECT_EQ(p->StateName(), "None");
  // A prop shot after the result changes nothing.
  Props()[0]->TakeDamage(100);
  Frames(2);
  EXPECT_FALSE(Opened("UIWinPropHunt"));
}

TEST_F(PropHunt, PlayAgainRebuildsTheFieldAndRestartsTheCount) {
  std::vector<std::string> order;
  // Listening from before the map exists, the recorder hears each post as it starts.
  EnterSide(true, [&] {
    auto* hub = EventDispatcher::Ins();
    hub->ListenRaw(EventID::OnPropHuntGameReset, nullptr, 1, [&](const std::any&) { order.push_back("reset-game"); });
    hub->ListenRaw(EventID::OnResetLevel, nullptr, 2, [&](const std::any&) { order.push_back("reset-level"); });
  });
  // Handles, not pointers, because the rebuild may destroy these props. The check below accepts
  // both outcomes: a null handle, or a prop that still exists but is inactive.
  std::vector<eng::Handle<AIProp>> old;
  for (AIProp* p : Props()) old.emplace_back(p);
  for (AIProp* p : Props()) p->TakeDamage(100);
  Frames(2);
  Run("tap btnPlayAgain\nframes 3");
  // Comparing the whole list checks the order and also that each event was posted just once.
  EXPECT_EQ(order, (std::vector<std::string>{"reset-game", "reset-level"}));
  for (auto& h : old) EXPECT_FALSE(h.Get() && h.Get()->gameObject()->ActiveInHierarchy());
  EXPECT_EQ(Props().size(), 10u);
  EXPECT_EQ(Hud()->currentCount, 10);
  EXPECT_FALSE(Round()->RoundOver());
  EXPECT_TRUE(GameManager::IsState(GameState::PropHuntPrepare));
  EXPECT_TRUE(Hud()->startCountdown.Get()->IsRunning());
}

TEST_F(PropHunt, APropIgnoresALightHitAndRunsFromAHeavierOne) {
  EnterSide(true);
  AIProp* p = Props()[0];
  Frames(2);
  p->ChangeState(nullptr);  // standing still
  p->TakeDamage(20);
  // 100 less 20.
  EXPECT_EQ(p->currentHp, 80);
  EXPECT_EQ(p->StateName(), "None") << "a first light hit changes nothing";
  p->TakeDamage(20);
  // The second hit is no harder than the first, but it brings health from 80 down to 60, and now
  // the prop runs.
  EXPECT_EQ(p->StateName(), "Run");
  EXPECT_FLOAT_EQ(p->agent.Get()->Speed(), 10.f);
  p->TakeDamage(500);
  EXPECT_TRUE(p->IsDead());
  // Health stops at zero: 60 less 500 does not leave -440.
  EXPECT_EQ(p->currentHp, 0);
  EXPECT_FALSE(p->gameObject()->ActiveSelf());
  EXPECT_EQ(Hud()->currentCount, 9);
}

TEST_F(PropHunt, TheDisguiseIsFourTimesItsSourceAndThePlayerShowsItsHealth) {
  EnterSide(false);
  eng::GameObject* body = GameManager::Ins()->player.Get();
  HideChar* hide = body->GetComponent<HideChar>();
  PropPlayer* player = body->GetComponent<PropPlayer>();
  ASSERT_TRUE(hide && player);
  EXPECT_EQ(Hud()->healthText.Get()->text, "100");
  HideObj* source = nullptr;
  // Takes the first object that has a template, is not yet taken over and sits directly under
  // "Hideables", so a disguise already in use is not picked as the source.
  for (HideObj* h : Scene()->FindObjectsOfType<HideObj>())
    if (h->sourceTemplate && !h->IsActivated() && h->gameObject()->transform().Parent() &&
        h->gameObject()->transform().Parent()->gameObject()->Name() == "Hideables") {
      source = h;
      break;
    }
  ASSERT_TRUE(source);
  hide->CloneObject(*source->gameObject());
  // The size is read only after these frames, once the change of shape has settled.
  Frames(40);
  eng::GameObject* disguise = hide->currentObject.Get();
  ASSERT_TRUE(disguise && disguise != hide->Character.Get());
  // Local scales are compared: a source at 0.5 gives a disguise at 2.
  EXPECT_EQ(disguise->transform().LocalScale(), source->transform().LocalScale() * 4.f);
  EXPECT_FALSE(hide->Character.Get()->ActiveSelf());
  EXPECT_TRUE(disguise->GetComponent<HideObj>()->IsActivated());
  EXPECT_TRUE(disguise->GetComponent<eng::CharacterController>()->IsEnabled());
  // Five more than the full 100, so the HUD must show "0" and not "-5".
  player->TakeDamage(105);
  EXPECT_EQ(Hud()->healthText.Get()->text, "0");
  Frames(2);
  EXPECT_TRUE(Opened("UILosePropHunt"));
}

TEST_F(PropHunt, AnObjectWithoutAControllerCannotBeTakenOver) {
  BootToMainMenu();
  eng::GameObject* go = Scene()->CreateGameObject("Lamp");
  HideObj* h = go->AddComponent<HideObj>();
  // The object carries a HideObj and nothing to move it with, so the call returns false, leaves it
  // unactivated and logs a message with its name.
  EXPECT_FALSE(h->InitializeHideObject(nullptr));
  EXPECT_FALSE(h->IsActivated());
  EXPECT_TRUE(eng::Log::Contains("Lamp cannot be taken over: no character controller"));
}

TEST_F(PropHunt, TheGrowInEndsExactlyAtItsFinalSize) {
  BootToMainMenu();
  eng::GameObject* go = Scene()->CreateGameObject("Grower");
  auto* a = go->AddComponent<SpawnAnimation>();
  bool ended = false;
  // Added before the start so that the end cannot be missed.
  a->OnAnimationEnd.push_back([&] { ended = true; });
  a->StartSpawnAnimation();
  Frames(1);
  // One frame in, the object is still under a fifth of its final size; by the end it must be
  // exactly 1, with no overshoot left over.
  EXPECT_LT(go->transform().LocalScale().x, 0.2f);
  Seconds(0.4f);
  EXPECT_TRUE(ended);
  EXPECT_FLOAT_EQ(go->transform().LocalScale().x, 1.f);
}

TEST_F(PropHunt, AHunterFiresOncePerCooldownAndStepsAsideAfterEachShot) {
  EnterSide(true);
  Seconds(UIPropHunt::kStartSeconds + 0.5f);
  ASSERT_FALSE(Round()->hunts.empty());
  AIHunt* h = Round()->hunts[0].Get();
  // With no state set, the hunter does not attack or pick a destination by itself, so the changes
  // below come from the two Attack calls.
  h->ChangeState(nullptr);  // driven by hand here
  h->StopMoving();
  eng::Transform& target = Props()[0]->transform();
  EXPECT_TRUE(h->canAttack);
  const eng::Vec3 before = h->destination;
  h->Attack(&target);
  EXPECT_FALSE(h->canAttack);
  h->Attack(&target);  // within the cooldown: ignored (no second step-aside either)
  // The waits add up from the first shot: 0.45 s is before the step aside, 0.55 s is after it, and
  // 1.05 s is past the one-second cooldown.
  Seconds(0.45f);
  EXPECT_EQ(h->destination, before) << "the step aside waits half a second";
  Seconds(0.1f);
  const eng::Vec3 aside = h->destination - h->transform().Position();
  EXPECT_NE(h->destination, before);
  // The limit holds for each axis separately, so a diagonal step may be longer, up to about 7.8
  // units.
  EXPECT_LE(std::abs(aside.x), 5.5f);
  EXPECT_LE(std::abs(aside.z), 5.5f);
  Seconds(0.5f);
  EXPECT_TRUE(h->canAttack) << "ready again one second after the shot";
}

TEST_F(PropHunt, RandomMoveGivesUpWhereThereIsNoWalkableGround) {
  BootToMainMenu();
  eng::GameObject* go = Scene()->CreateGameObject("LostProp");
  go->transform().SetPosition(eng::Vec3(3, 5000, 4));  // far above any walkable ground
  AIProp* p = go->AddComponent<AIProp>();
  p->RandomMove();
  // The search fails and the prop's own position becomes its destination, so it counts as having
  // arrived at once.
  EXPECT_EQ(p->destination, eng::Vec3(3, 5000, 4));
  EXPECT_TRUE(p->IsDestination()) << "the run state moves on as on arrival";
}

}  // namespace
