/*
 * Turns pointer events into button callbacks, gated by IsInteractable, and keeps pressed_ between
 * down and up.
 */
#include "engine/ui/Button.h"

namespace eng::ui {

void Button::OnPointerDown(PointerEventData& e) {
  if (!IsInteractable()) return;
  pressed_ = true;
  Update();
  onPointerDown.Invoke(e);
}

void Button::OnPointerUp(PointerEventData& e) {
  // Tests pressed_ and not IsInteractable, so a button disabled while held still gets its release.
  if (!pressed_) return;
  pressed_ = false;
  Update();
  onPointerUp.Invoke(e);
}

void Button::OnPointerClick(PointerEventData&) { Click(); }

void Button::OnPointerEnter(PointerEventData& e) {
  if (IsInteractable()) onPointerEnter.Invoke(e);
}
void Button::OnPointerExit(PointerEventData& e) {
  if (IsInteractable()) onPointerExit.Invoke(e);
}

void Button::Click() {
  if (IsInteractable() && IsActiveAndEnabled()) onClick.Invoke();
}

}  // namespace eng::ui
