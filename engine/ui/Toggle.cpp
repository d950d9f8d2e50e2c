/*
 * Flips a state on click and mirrors it to the check mark.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"

namespace eng::ui {

void Toggle::Awake() {
  Selectable::Awake();
  Refresh();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  Refresh();
  // Runs last, so listeners see the new state, and one that sets the same value again returns
  // early.
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  Refresh();
}

void Toggle::Refresh() {
  if (GameObject* c = checkmark.Get()) c->SetActive(isOn_);
}

void Toggle::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) pressed_ = true;
}
void Toggle::OnPointerUp(PointerEventData&) { pressed_ = false; }
void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace eng::ui
