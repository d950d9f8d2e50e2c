/*
 * Binds the two buttons on waking; each plays the click, closes the screen at once and then lets
 * BackroomEnd restart or go to the menu.
 */
#include "backroom/UIWinBackroom.h"

#include "backroom/BackroomEnd.h"
#include "core/ui/screens/ScreenButtons.h"

void UIWinBackroom::Awake() {
  eng::GameObject& root = *gameObject();
  btnRespawn = BindButton(root, "btnRespawn", this, &UIWinBackroom::OnRespawn);
  btnMenu = BindButton(root, "btnMenu", this, &UIWinBackroom::OnMenu);
}

void UIWinBackroom::OnMenu() {
  PlayClickSound();
  CloseDirectly();
  BackroomEnd::ToMenu();
}

void UIWinBackroom::OnRespawn() {
  PlayClickSound();
  CloseDirectly();
  BackroomEnd::Restart();
}
