#pragma once
// An on/off switch made of a button and two looks: iconOn is shown exactly when on, iconOff
// otherwise. A tap flips it. Every SetState, also from code and also to the state it already
// has, runs onClickAction, so restoring a stored setting runs the same reaction as a tap.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class ButtonOnOff : public eng::Component {
 public:
  /// Shown when on; found by the name "iconOn" below this object when unset.
  eng::Handle<eng::GameObject> iconOn;
  /// Shown when off; found by the name "iconOff" when unset.
  eng::Handle<eng::GameObject> iconOff;
  /// The button taps come from (on this object or below when unset).
  eng::Handle<eng::ui::Button> btn;
  /// Runs after every SetState.
  std::function<void()> onClickAction;

  bool IsOn() const { return isOn; }
  void SetOnClickAction(std::function<void()> action) { onClickAction = std::move(action); }
  /// isOn = on, the matching look, then onClickAction.
  void SetState(bool on);
  /// SetState(!IsOn()): what a tap does.
  void SwitchState() { SetState(!isOn); }
  /// SetState(false).
  void RefreshButton() { SetState(false); }

  /// Finds the parts, hooks the button and shows the look of the current state (without
  /// running the action).
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowLook();
  bool isOn = false;
  int listener_ = 0;
};
