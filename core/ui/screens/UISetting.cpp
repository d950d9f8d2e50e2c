/*
 * Connects the settings widgets to the stored choices and to the running game. Awake finds the
 * widgets and hooks their listeners, Preload and OnEnable bring the slider and the bomb-impact
 * switch back to the stored values without notifying, and Open shows the screen in front. From
 * then on control runs from a widget's event to its private handler, which passes the new value on
 * to the audio, data or game code. The two ways out differ: OnClose leaves the game state alone,
 * while OnMenu ends play and returns to the main menu.
 */
#include "core/ui/screens/UISetting.h"

#include "core/audio/AudioManager.h"
#include "core/audio/SoundSwitches.h"
#include "core/audio/StoredValues.h"
#include "core/data/DataManager.h"
#include "core/events/EventDispatcher.h"
#include "core/game/GameManager.h"
#include "core/level/LevelManager.h"
#include "core/ui/hud/UIGameplay.h"
#include "core/ui/screens/ScreenButtons.h"
#include "core/ui/screens/UIMainMenu.h"
#include "core/ui/screens/UIManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

// A switch set from code runs its action even when the state does not change, so a stored
// choice is applied at creation exactly as a player's tap would apply it.
void SetSwitch(eng::ui::Toggle* t, bool on) {
  if (!t) return;
  // Setting the state silently and then invoking once by hand runs the listeners a single time,
  // whether or not the state changed.
  t->SetIsOnWithoutNotify(on);
  t->onValueChanged.Invoke(on);
}

}  // namespace

void UISetting::Awake() {
  eng::GameObject& root = *gameObject();
  versionText = eng::ui::Bind<eng::ui::Text>(root, "versionText");
  if (auto* t = versionText.Get()) t->text = "VERSION_" + DataManager::ApplicationVersion();
  btnClose = BindButton(root, "btnClose", this, &UISetting::OnClose);
  btnMenu = BindButton(root, "btnMenu", this, &UISetting::OnMenu);
  // The listeners capture this handle instead of a bare pointer, so an event that arrives after
  // the screen is gone finds null and does nothing.
  eng::Handle<UISetting> self(this);
  sensitivitySlider = eng::ui::Bind<eng::ui::Slider>(root, "sensitivitySlider");
  if (auto* s = sensitivitySlider.Get())
    s->onValueChanged.AddListener([self](float v) {
      if (UISetting* u = self.Get()) u->OnSlider(v);
    });
  btnVolume = eng::ui::Bind<eng::ui::Toggle>(root, "btnVolume");
  if (auto* t = btnVolume.Get())
    t->onValueChanged.AddListener([self](bool on) {
      if (UISetting* u = self.Get()) u->OnVolume(on);
    });
  // The listener has to be hooked by now: SetSwitch invokes onValueChanged only once, and OnVolume
  // would otherwise miss the stored choice.
  SetSwitch(btnVolume.Get(), StoredValues::VolumeSetting());
  btnMusic = eng::ui::Bind<eng::ui::Toggle>(root, "btnMusic");
  if (auto* t = btnMusic.Get())
    t->onValueChanged.AddListener([self](bool on) {
      if (UISetting* u = self.Get()) u->OnMusic(on);
    });
  SetSwitch(btnMusic.Get(), StoredValues::MusicSetting());
  btnBombImpact = eng::ui::Bind<eng::ui::Toggle>(root, "btnBombImpact");
  if (auto* t = btnBombImpact.Get()) {
    // Unlike the two switches above, this one is only shown: it is set silently and before its
    // listener exists, so creation neither clicks nor stores the value again.
    t->SetIsOnWithoutNotify(StoredValues::BombImpact());
    t->onValueChanged.AddListener([self](bool on) {
      if (UISetting* u = self.Get()) u->OnBombImpact(on);
    });
  }
}

void UISetting::OnEnable() {
  if (auto* t = btnBombImpact.Get()) t->SetIsOnWithoutNotify(StoredValues::BombImpact());
}

void UISetting::Preload() {
  UICanvas::Preload();
  if (auto* s = sensitivitySlider.Get()) {
    s->SetValueWithoutNotify(DataManager::GetSensitivitySetting());
    // The silent set above skips OnSlider, so the event is posted by hand; listeners get the
    // sensitivity without it being saved again.
    Events::Post<EventID::OnChangeSensitivity>(s->Value());
  }
}

void UISetting::Open() {
  UICanvas::Open();
  if (auto* b = btnMenu.Get()) b->gameObject()->SetActive(!GameManager::IsState(GameState::MainMenu));
  BringToFront();
}

void UISetting::OnSlider(float value) {
  Events::Post<EventID::OnChangeSensitivity>(value);
  DataManager::SaveSensitivitySetting(value);
}

void UISetting::OnClose() {
  PlayClickSound();
  CloseDirectly();
  // The main menu is reopened only in the MainMenu state; during play, closing just uncovers the
  // game.
  if (GameManager::IsState(GameState::MainMenu)) UIManager::Ins()->OpenUI<UIMainMenu>();
}

void UISetting::OnMenu() {
  PlayClickSound();
  // The state changes before any screen does, so a screen that checks it while opening, as Open
  // does here, finds MainMenu.
  GameManager::ChangeState(GameState::MainMenu);
  CloseDirectly();
  UIManager* ui = UIManager::Ins();
  ui->CloseAll();
  // Opened after CloseAll, which would otherwise take the menu down with the other screens.
  ui->OpenUI<UIMainMenu>();
  ui->CloseUI<UIGameplay>();
  ui->CloseUI("UIBackroom");
  ui->CloseUI("UIPropHunt");
  LevelManager::Ins()->OnBackToMainMenu();
  ui->ActivePlayerUI(false);
  // The interstitial and banner advertisements are asked for here once the ads service has them.
}

void UISetting::OnVolume(bool on) {
  PlayClickSound();
  SoundSwitches::SetVolumeOn(on);
}

void UISetting::OnMusic(bool on) {
  PlayClickSound();
  SoundSwitches::SetMusicOn(on);
}

void UISetting::OnBombImpact(bool on) {
  PlayClickSound();
  StoredValues::SetBombImpact(on);
  // The stored value is what Awake and OnEnable read back; the GameManager flag is written too so
  // that both agree after a tap.
  GameManager::IsBombImpact = on;
}
