/*
 * Runs the clocks of a prop-hunt round and shows its state. Open starts the start countdown; its
 * end switches the game state, starts the gameplay countdown and posts the start event, and the
 * end of that second countdown posts the finish event. Deaths and health changes are reported to
 * the HUD, which keeps the count of remaining props and tells PropHuntController when a death
 * decides the round.
 */
#include "prophunt/UIPropHunt.h"

#include "core/audio/AudioManager.h"
#include "core/game/GameManager.h"
#include "core/ui/screens/ScreenButtons.h"
#include "core/ui/screens/UIManager.h"
#include "core/ui/screens/UISetting.h"
#include "core/ui/widgets/WidgetLayout.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutLoader.h"
#include "prophunt/HideChar.h"
#include "prophunt/ObjectUI.h"
#include "prophunt/PropHuntController.h"

UIPropHunt* UIPropHunt::Live() {
  UIManager* ui = UIManager::Ins();
  return ui ? ui->Find<UIPropHunt>() : nullptr;
}

void UIPropHunt::Awake() {
  eng::GameObject& root = *gameObject();
  // The hold buttons of the action panel are the game's PressButton widgets.
  if (UIManager* ui = UIManager::Ins())
    if (const nlohmann::json* layout = ui->GetUITemplate<UIPropHunt>()) WidgetLayout::AttachWidgets(root, *layout);
  btnSetting = BindButton(root, "btnSetting", this, &UIPropHunt::OnSetting);
  auto timer = [&root](const char* name, float seconds) -> CountdownTimer* {
    eng::GameObject* go = eng::ui::BindObject(root, name);
    if (!go) return nullptr;
    auto* t = go->AddComponent<CountdownTimer>();
    t->countdownTime = seconds;
    t->countdownText = go->GetComponent<eng::ui::Text>();
    return t;
  };
  startCountdown = timer("startCountdown", kStartSeconds);
  gameplayCountdown = timer("gameplayCountdown", kGameplaySeconds);
  // The callbacks hold a handle instead of this, so a countdown that ends after the HUD is gone
  // finds nothing to call.
  eng::Handle<UIPropHunt> self(this);
  if (CountdownTimer* t = startCountdown.Get())
    t->SetOncompleteAction([self] {
      if (UIPropHunt* u = self.Get()) u->OnStartCountdownEnd();
    });
  if (CountdownTimer* t = gameplayCountdown.Get())
    t->SetOncompleteAction([self] {
      if (UIPropHunt* u = self.Get()) u->OnGameplayCountdownEnd();
    });
  healthBar = eng::ui::Bind<eng::ui::Image>(root, "healthBar");
  healthText = eng::ui::Bind<eng::ui::Text>(root, "healthText");
  redFlash = eng::ui::Bind<eng::ui::Image>(root, "redFlash");
  txtEnemyCount = eng::ui::Bind<eng::ui::Text>(root, "txtEnemyCount");
  propSide = eng::ui::BindObject(root, "propSide");
  huntSide = eng::ui::BindObject(root, "huntSide");
  // The ObjectUI is created here, so RegisterObjectUI has a panel to hand over only after Awake;
  // in a layout without propSide, objectUI stays empty.
  if (eng::GameObject* panel = propSide.Get()) {
    auto* o = panel->AddComponent<ObjectUI>();
    o->joystick = eng::ui::Bind<eng::ui::Joystick>(root, "propJoystick");
    o->jumpObject = eng::ui::BindObject(root, "jumpObject");
    o->cloneObject = eng::ui::BindObject(root, "cloneObject");
    objectUI = o;
  }
  if (EventDispatcher* hub = EventDispatcher::Ins())
    onReset_ = hub->Subscribe<EventID::OnResetLevel>(this, &UIPropHunt::OnResetLevel);
}

// Ends the subscription made in Awake, so a level reset no longer reaches a destroyed HUD.
void UIPropHunt::OnDestroy() { onReset_.Reset(); }

void UIPropHunt::Open() {
  UICanvas::Open();
  // A gameplay countdown left from the last round must not run on beside the new start countdown.
  if (CountdownTimer* g = gameplayCountdown.Get()) g->StopCountDown();
  if (CountdownTimer* s = startCountdown.Get()) s->StartCountDown(false);
  if (AudioManager* audio = AudioManager::Ins()) audio->PlayBGM(BGMType::HideAndSeek);
  if (auto* f = redFlash.Get()) f->gameObject()->SetActive(false);
}

void UIPropHunt::SelectPropSide() {
  if (auto* p = propSide.Get()) p->SetActive(true);
  if (auto* h = huntSide.Get()) h->SetActive(false);
}

void UIPropHunt::SelectHuntSide() {
  if (auto* p = propSide.Get()) p->SetActive(false);
  if (auto* h = huntSide.Get()) h->SetActive(true);
}

// OnPropDead counts down from this stored number, so it has to be set before the first prop dies.
void UIPropHunt::UpdateEnemyCount(int count) {
  currentCount = count;
  if (auto* t = txtEnemyCount.Get()) t->text = std::to_string(count);
}

void UIPropHunt::OnPropDead() {
  PropHuntController* round = PropHuntController::Live();
  // Deaths after the end of the round leave the count and the result alone. Before that, a count
  // of 1 drops to 0 and the round finishes as won; without a controller only the number changes.
  if (round && round->RoundOver()) return;
  UpdateEnemyCount(currentCount - 1);
  if (currentCount <= 0 && round) round->Finish(true);
}

void UIPropHunt::OnPropPlayerDead() {
  if (PropHuntController* round = PropHuntController::Live()) round->Finish(false);
}

void UIPropHunt::UpdateHealthUI(int hp) {
  // The text and the bar never go below 0. The bar takes 100 as full health, so 45 fills 0.45 of
  // it.
  hp = hp < 0 ? 0 : hp;
  if (auto* t = healthText.Get()) t->text = std::to_string(hp);
  if (auto* b = healthBar.Get()) b->SetFillAmount(float(hp) / 100.f);
  // lastHp_ starts at -1, so the first call never flashes. A drop from 100 to 80 does, while the
  // refill at a new start does not, because the value rises.
  if (lastHp_ >= 0 && hp < lastHp_)
    if (auto* f = redFlash.Get()) {
      f->gameObject()->SetActive(true);
      f->color.a = 0.45f;
      // The flash fades from 0.45 to fully transparent in 0.4 s; its object stays active until the
      // next Open hides it.
      eng::TweenFloat(
          *f, [f] { return f->color.a; }, [f](float a) { f->color.a = a; }, 0.f, 0.4f);
    }
  lastHp_ = hp;
}

void UIPropHunt::RegisterObjectUI(HideChar& player) { player.RegisterObjectUI(objectUI.Get()); }

// Both clocks are held through OnPause here, while Open and OnResetLevel use the timers' own
// StopCountDown.
void UIPropHunt::StopCountDown() {
  if (CountdownTimer* s = startCountdown.Get()) s->OnPause();
  if (CountdownTimer* g = gameplayCountdown.Get()) g->OnPause();
}

void UIPropHunt::PauseCountDown() {
  if (CountdownTimer* g = gameplayCountdown.Get()) g->OnPause();
}

// The state change and the gameplay clock come before the event, so its listeners are called once
// the round has been set going.
void UIPropHunt::OnStartCountdownEnd() {
  GameManager::ChangeState(GameState::PropHunt);
  if (CountdownTimer* g = gameplayCountdown.Get()) g->StartCountDown(true);
  Events::Post<EventID::OnPropHuntGameStart>();
}

// Running out of time goes out as an event, whereas deaths call the controller's Finish directly.
void UIPropHunt::OnGameplayCountdownEnd() { Events::Post<EventID::OnPropHuntGameFinish>(); }

void UIPropHunt::OnResetLevel() {
  if (CountdownTimer* s = startCountdown.Get()) s->StopCountDown();
  if (CountdownTimer* g = gameplayCountdown.Get()) g->StopCountDown();
}

void UIPropHunt::OnSetting() {
  PlayClickSound();
  if (UISetting* s = UIManager::Ins()->OpenUI<UISetting>()) s->BringToFront();
}
