#include "core/ui/screens/UIMainMenu.h"

#include "core/audio/AudioManager.h"
#include "core/events/EventDispatcher.h"
#include "core/ui/screens/ScreenButtons.h"
#include "core/ui/screens/UIManager.h"
#include "core/ui/screens/UISelectMap.h"
#include "core/ui/screens/UISetting.h"
#include "core/ui/preset/UISavePreset.h"
#include "engine/ui/CanvasGroup.h"

void UIMainMenu::Awake() {
  eng::GameObject& root = *gameObject();
  btnStart = BindButton(root, "btnStart", this, &UIMainMenu::OnStart);
  // The character editor arrives with its own screen; until then its button is shown greyed
  // out rather than doing nothing when tapped.
  btnSkillEditor = eng::ui::Bind<eng::ui::Button>(root, "btnSkillEditor");
  if (auto* b = btnSkillEditor.Get()) b->interactable = false;
  btnSavePreset = BindButton(root, "btnSavePreset", this, &UIMainMenu::OnSavePreset);
  btnSetting = BindButton(root, "btnSetting", this, &UIMainMenu::OnSetting);
  buttonTab = eng::ui::Bind<eng::ui::CanvasGroup>(root, "buttonTab");
}

void UIMainMenu::SetTabOpacity(float alpha) {
  if (auto* g = buttonTab.Get()) {
    g->alpha = alpha;
    // A faded tab must not take taps meant for the screen over it.
    g->blocksRaycasts = alpha > 0;
  }
}

void UIMainMenu::Open() {
  UICanvas::Open();
  UIManager::Ins()->ActivePlayerUI(false);
  SetTabOpacity(1);
  Events::Post<EventID::OnBackToMainMenu>();
  AudioManager::Ins()->PlayBGM(BGMType::Menu);
}

void UIMainMenu::OnStart() {
  PlayClickSound();
  UIManager::Ins()->OpenUI<UISelectMap>();
  SetTabOpacity(0);
}

void UIMainMenu::OnSetting() {
  PlayClickSound();
  if (UISetting* s = UIManager::Ins()->OpenUI<UISetting>()) s->BringToFront();
  SetTabOpacity(0);
}

void UIMainMenu::OnSavePreset() {
  PlayClickSound();
  UIManager::Ins()->OpenUI<UISavePreset>();
  SetTabOpacity(0);
}
