/*
 * Turns one finger's sideways drag into a wheel angle: the press claims the pointer, its drags set
 * the angle, and Update unwinds it once no pointer is held.
 */
#include "player/controls/ButtonVolant.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

void ButtonVolant::OnPointerDown(eng::ui::PointerEventData& e) {
  if (pointer_ != kNone) return;
  e.used = true;
  pointer_ = e.pointerId;
  pressX_ = e.position.x;
}

void ButtonVolant::OnDrag(eng::ui::PointerEventData& e) {
  if (e.pointerId != pointer_) return;
  e.used = true;
  float scale = 1;
  if (auto* rt = GetComponent<eng::ui::RectTransform>(); rt && rt->ScreenScale().x > 0) scale = rt->ScreenScale().x;
  float canvasUnits = (e.position.x - pressX_) / scale;
  // With the defaults, 75 canvas units to the right give 75 / 150 × 90 = 45 degrees, so
  // Horizontal() reads 0.5.
  angle_ = std::clamp(canvasUnits / dragForFullTurn * maxAngle, -maxAngle, maxAngle);
}

void ButtonVolant::OnPointerUp(eng::ui::PointerEventData& e) {
  if (e.pointerId == pointer_) pointer_ = kNone;
}

void ButtonVolant::Update() {
  if (pointer_ != kNone) return;
  float step = returnSpeed * eng::Time::DeltaTime();
  // Stopping at 0 keeps the last step from swinging past the centre.
  angle_ = angle_ > 0 ? std::max(0.f, angle_ - step) : std::min(0.f, angle_ + step);
}

void ButtonVolant::OnDisable() {
  pointer_ = kNone;
  angle_ = 0;
}
