#pragma once
// A panel that slides in and out: Open moves it to openPos while scaling it to 1, Close moves
// it to closePos while scaling it to 0, both over 0.4 seconds; CloseDirectly does it at once.
// Positions are anchored positions of the panel's RectTransform (canvas units), set by the
// screen that owns the panel. A new move replaces one still running.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class ShowOutPopup : public eng::Component {
 public:
  /// Seconds an Open or a Close takes.
  static constexpr float kDuration = 0.4f;

  /// Anchored position of the panel when open.
  eng::Vec2 openPos{0};
  /// Anchored position of the panel when closed.
  eng::Vec2 closePos{0};
  /// Closes the panel when tapped (found by the name "btnClose" below this object when unset).
  eng::Handle<eng::ui::Button> btnClose;

  bool IsOpen() const { return isOpen; }
  /// Slides to openPos and scales to 1 over kDuration seconds.
  void Open();
  /// Slides to closePos and scales to 0 over kDuration seconds.
  void Close();
  /// Puts the panel at closePos with scale 0 at once.
  void CloseDirectly();

  void Awake() override;
  void OnDestroy() override;

 private:
  void MoveTo(eng::Vec2 pos, float scale, float duration);
  bool isOpen = false;
  int listener_ = 0;
};
