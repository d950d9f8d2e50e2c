#pragma once
// An on/off switch: a click flips it; the check mark object is shown exactly when on.
// SetIsOn notifies onValueChanged only when the state changes; code that wants its
// listeners to run regardless calls them itself.
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

class Toggle : public Selectable {
 public:
  UiEvent<bool> onValueChanged;
  /// Shown when on, hidden when off.
  Handle<GameObject> checkmark;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  uint32_t Wants() const override { return kPressEvents; }
  void OnPointerDown(PointerEventData&) override;
  void OnPointerUp(PointerEventData&) override;
  void OnPointerClick(PointerEventData&) override;
  void Awake() override;

 private:
  void Refresh();
  bool isOn_ = false;
};

}  // namespace eng::ui
