#pragma once
// The sandbox death screen: a red flash, then the menu, respawn and continue-after-an-ad buttons.
#include "core/ui/screens/UICanvas.h"

#include "engine/ui/Button.h"

class UIDead : public UICanvas {
 public:
  eng::Handle<eng::ui::Button> btnMenu, btnRespawn, btnContinue;
  eng::Handle<eng::GameObject> redScreen, mainPanel;
  /// Seconds of red flash before the buttons show.
  float flashTime = 2.f;

  /// Shows the red flash, then the panel, and hides the shared player controls.
  void Open() override;
  void Awake() override;

 private:
  eng::Routine ShowPanel();
  void OnMenu();
  void OnRespawn();
  void OnContinue();
};
