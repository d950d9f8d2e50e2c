#pragma once
// An animated window: Show() activates it and pops it in (scale from 0.85 and alpha from 0 to
// 1 over `duration` seconds of real time, with a slight overshoot); Hide() plays it back and
// then deactivates the object. Needs a CanvasGroup on the object (added when missing).
#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

class ModalWindow : public Component {
 public:
  float duration = 0.25f;
  UiEvent<> onShown, onHidden;

  void Show();
  void Hide();
  /// Shown and not hiding.
  bool IsOpen() const { return target_ == 1; }
  /// Animation progress: 0 hidden, 1 shown.
  float Progress() const { return t_; }

  void Awake() override;
  void Update() override;

 private:
  void Apply();
  float t_ = 1, target_ = 1;
};

}  // namespace eng::ui
