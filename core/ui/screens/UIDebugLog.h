#pragma once
// The testers' debug log: the on-screen log (LoggerDebug) on a screen opened from the settings.
#include "core/ui/screens/UICanvas.h"
#include "core/ui/widgets/LoggerDebug.h"
#include "engine/ui/Button.h"

class UIDebugLog : public UICanvas {
 public:
  eng::Handle<eng::ui::Button> btnClose;
  eng::Handle<LoggerDebug> logger;

  /// Binds the close button and puts the logger on the text area.
  void Awake() override;
  /// Shown in front.
  void Open() override;

 private:
  void OnClose();
};
