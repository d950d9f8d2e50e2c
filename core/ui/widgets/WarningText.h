#pragma once
// A blinking warning: StartWarning shows the panel's window, activates this object and
// toggles the icon every blinkInterval seconds until duration has passed, then StopWarning
// hides the window and deactivates the object. With the defaults the icon toggles six times
// over 3 seconds, every time the warning is started.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/ModalWindow.h"

class WarningText : public eng::Component {
 public:
  /// The picture that blinks (found by the name "icon" below this object when unset).
  eng::Handle<eng::GameObject> icon;
  /// Seconds between toggles of the icon.
  float blinkInterval = 0.5f;
  /// Seconds the warning blinks.
  float duration = 3;
  /// The panel's window (on this object or above it when unset).
  eng::Handle<eng::ui::ModalWindow> window;
  /// Seconds of blinking counted so far in the current warning.
  float elapsedTime = 0;

  /// Starts (or restarts from the beginning) the warning.
  void StartWarning();
  /// Hides the window, stops the blinking and deactivates this object.
  void StopWarning();
  /// True while a warning blinks.
  bool IsWarning() const;

  void Awake() override;

 private:
  eng::Routine Blink();
  void FindParts();
  eng::RoutineHandle blink_;
};
