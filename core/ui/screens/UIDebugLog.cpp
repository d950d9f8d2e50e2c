/*
 * Puts a logger on the screen's text area when the layout wakes; without that text area the screen
 * still opens and closes, but logger stays empty.
 */
#include "core/ui/screens/UIDebugLog.h"

#include "core/ui/screens/ScreenButtons.h"
#include "engine/ui/Text.h"

void UIDebugLog::Awake() {
  eng::GameObject& root = *gameObject();
  btnClose = BindButton(root, "btnClose", this, &UIDebugLog::OnClose);
  if (eng::ui::Text* area = eng::ui::Bind<eng::ui::Text>(root, "debugAreaText")) {
    LoggerDebug* l = area->gameObject()->AddComponent<LoggerDebug>();
    l->debugAreaText = area;
    logger = l;
  }
}

void UIDebugLog::Open() {
  UICanvas::Open();
  BringToFront();
}

void UIDebugLog::OnClose() {
  PlayClickSound();
  CloseDirectly();
}
