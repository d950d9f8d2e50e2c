#pragma once
// The backroom's win screen: Play again (the round from the pre-round count) or Menu.
#include "core/ui/screens/UICanvas.h"
#include "engine/ui/Button.h"

class UIWinBackroom : public UICanvas {
 public:
  eng::Handle<eng::ui::Button> btnRespawn, btnMenu;

  void Awake() override;

 private:
  void OnMenu();
  void OnRespawn();
};
