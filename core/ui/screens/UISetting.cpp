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
#include "core/ui/screens/UIDebugLog.h"
#include "core/ui/screens/UIMainMenu.h"
#include "core/ui/screens/UIManager.h"
#include "core/ui/widgets/ReadColorOnClick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

// A switch set from code runs its action even when the state does not change, so a stored
// choice is applied at creation exactly as a player's tap would apply it.
void SetSwitch(eng::ui::Toggle* t, bool on) {
  if (!t) return;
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
  btnDebugLog = BindButton(root, "btnDebugLog", this, &UISetting::OnDebugLog);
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
  SetSwitch(btnVolume.Get(), StoredValues::VolumeSetting());
  btnMusic = eng::ui::Bind<eng::ui::Toggle>(root, "btnMusic");
  if (auto* t = btnMusic.Get())
    t->onValueChanged.AddListener([self](bool on) {
      if (UISetting* u = self.Get()) u->OnMusic(on);
    });
  SetSwitch(btnMusic.Get(), StoredValues::MusicSetting());
  // The physics gun's beam colour: a chart drawn here, tapped to pick.
  if (eng::ui::Image* chart = eng::ui::Bind<eng::ui::Image>(root, "colorChart")) {
    if (!chart->sprite) chart->sprite = eng::ui::Sprites::FromImage(ReadColorOnClick::HueChart());
    colorPicker = chart->gameObject()->AddComponent<ReadColorOnClick>();
  }
  btnBombImpact = eng::ui::Bind<eng::ui::Toggle>(root, "btnBombImpact");
  if (auto* t = btnBombImpact.Get()) {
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
  // The stored beam colour reaches the spawn gun at start-up, not only once this screen opens.
  if (ReadColorOnClick* picker = colorPicker.Get()) picker->ApplyStored();
  if (auto* s = sensitivitySlider.Get()) {
    s->SetValueWithoutNotify(DataManager::GetSensitivitySetting());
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
  if (GameManager::IsState(GameState::MainMenu)) UIManager::Ins()->OpenUI<UIMainMenu>();
}

void UISetting::OnMenu() {
  PlayClickSound();
  CloseDirectly();
  ReturnToMainMenu();
}

void UISetting::OnDebugLog() {
  PlayClickSound();
  UIManager::Ins()->OpenUI<UIDebugLog>();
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
  GameManager::IsBombImpact = on;
}
