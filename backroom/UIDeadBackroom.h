#pragma once
// The backroom's dead screen: a red flash for 2 s, then its panel (and the on-foot controls
// hide): Menu, Restart, or Continue after a rewarded ad, which closes the screen only when the
// reward is granted (a skipped ad leaves the choice open).
#include "core/ui/screens/UICanvas.h"
#include "engine/ui/Button.h"

class UIDeadBackroom : public UICanvas {
 public:
  eng::Handle<eng::GameObject> redScreen, mainPanel;
  eng::Handle<eng::ui::Button> btnRespawn, btnContinue, btnMenu;
  float flashTime = 2.f;

  void Awake() override;
  void Open() override;

 private:
  eng::Routine ShowPanel();
  void OnMenu();
  void OnRespawn();
  void OnContinue();
};
