/*
 * Turns one finger's movement between Updates into a look input, unless a button has taken over
 * through SetOverride.
 */
#include "player/controls/LookPad.h"

#include "engine/core/Time.h"

eng::Vec2 LookPad::TouchInput() const { return touchInput_ * eng::Time::DeltaTime(); }

void LookPad::OnPointerDown(eng::ui::PointerEventData& e) {
  if (isPressed_) return;  // one finger at a time
  pointer_ = e.pointerId;
  isPressed_ = true;
  // Equal points make the first difference zero, so touching down doesn't turn the view.
  prevDelta_ = dragInput_ = Up(e.position);
}

void LookPad::OnDrag(eng::ui::PointerEventData& e) {
  if (e.pointerId == pointer_) dragInput_ = Up(e.position);
}

void LookPad::OnPointerUp(eng::ui::PointerEventData& e) {
  if (e.pointerId != pointer_) return;
  isPressed_ = false;
  pointer_ = -1000;
  touchInput_ = eng::Vec2(0);
}

void LookPad::Update() {
  if (isOverride_) return;
  // A finger moved 4 pixels right since the last Update gives 4 × 3.5 = 14.
  touchInput_ = (dragInput_ - prevDelta_) * inputMultiplier;
  prevDelta_ = dragInput_;
}

void LookPad::OnDisable() {
  isPressed_ = false;
  pointer_ = -1000;
  touchInput_ = eng::Vec2(0);
  prevDelta_ = dragInput_;
}
