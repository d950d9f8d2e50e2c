#pragma once
// A notice that goes away by itself: Fade shows the panel's window, waits delayTime seconds
// and hides it. Fading again while a notice shows restarts the wait.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/ModalWindow.h"

class AutoFadeText : public eng::Component {
 public:
  /// The panel's window (on this object or above it when unset).
  eng::Handle<eng::ui::ModalWindow> window;
  /// Authored: seconds the notice stays.
  float delayTime = 2;

  /// Shows the window now and hides it after delayTime seconds.
  void Fade();

  void Awake() override;

 private:
  eng::Routine FadeAfterDelay();
  eng::RoutineHandle fade_;
};
