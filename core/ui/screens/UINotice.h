#pragma once
// A short notice across the bottom of the screen that goes away by itself: a save that failed, a
// damaged file set aside, a map that could not be loaded. Its layout is built in, so it shows
// even when the screen files are damaged.
#include <string>

#include "core/ui/screens/UICanvas.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class UINotice : public UICanvas {
 public:
  /// Seconds a notice stays.
  float showTime = 5.f;
  eng::Handle<eng::ui::Text> txtNotice;

  /// Shows text at the front (a new notice replaces the one showing); false without a UIManager.
  static bool Show(const std::string& text);
  /// The text showing now, empty when no notice shows.
  static std::string Showing();
  /// The built-in layout.
  static const char* Layout();

  /// Tells the player once per session when a save fails or a damaged file is set aside; the
  /// notices wait until a UIManager exists. Called by the screens' set-up on every boot.
  static void WatchStorage();
  /// Shows the next waiting storage notice once none shows (the UIManager calls it every frame).
  static void ShowWaiting();

  void Awake() override;

 private:
  void Present(const std::string& text);
};
