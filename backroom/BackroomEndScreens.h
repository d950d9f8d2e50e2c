#pragma once
// The backroom's end-of-round screens. The dead screen flashes red for 2 s, then shows its
// panel (and hides the on-foot controls): Menu, Restart, or Continue after a rewarded ad,
// which closes the screen only when the reward is granted (a skipped ad leaves the choice
// open). The win screen offers Menu and Restart.
#include "core/ui/screens/UICanvas.h"
#include "engine/ui/Button.h"

/// Shared by both screens: back to the menu, or the round again from the pre-round count.
namespace BackroomEnd {
void ToMenu();
void Restart();
}  // namespace BackroomEnd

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

class UIWinBackroom : public UICanvas {
 public:
  eng::Handle<eng::ui::Button> btnRespawn, btnMenu;

  void Awake() override;

 private:
  void OnMenu();
  void OnRespawn();
};
