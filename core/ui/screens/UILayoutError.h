#pragma once
// Shown in place of a screen whose layout file is damaged: a plain message naming the file and a
// button back to the main menu (or, when the main menu's own file is damaged, to quit). Its
// layout is built in.
#include <string>

#include "core/ui/screens/UICanvas.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class UILayoutError : public UICanvas {
 public:
  eng::Handle<eng::ui::Text> txtError;
  eng::Handle<eng::ui::Button> btnErrorBack;
  /// The screen type whose layout failed ("UISetting").
  std::string failedScreen;

  /// The built-in layout.
  static const char* Layout();
  /// Opens the error screen for the screen type's layout file, at the front.
  static void ShowFor(const std::string& screenType);

  void Awake() override;
  /// The back key does what the button does.
  void BackKey() override { OnBack(); }

 private:
  void OnBack();
};
