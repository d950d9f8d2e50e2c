#pragma once
// The main menu: start (map selection), the character editor, presets and settings.
#include "core/ui/screens/UICanvas.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

class UIMainMenu : public UICanvas {
 public:
  eng::Handle<eng::ui::Button> btnStart, btnSkillEditor, btnSavePreset, btnSetting;
  /// The button group, faded out while another menu screen is on top.
  eng::Handle<eng::ui::CanvasGroup> buttonTab;

  /// Shows the menu, hides the player layer, posts OnBackToMainMenu and plays the menu music.
  void Open() override;

  void Awake() override;

 private:
  void OnStart();
  void OnSetting();
  void OnSavePreset();
  void SetTabOpacity(float alpha);
};
