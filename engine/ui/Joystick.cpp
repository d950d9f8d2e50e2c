/*
 * Turns one pointer's drag into a stick vector. A press stores the pointer id and the reference
 * point, drags measure from that point, and release or disabling puts the output back to zero.
 * SetOutput is the common way out: it feeds the on-screen control and the listeners, and only when
 * the value changes.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/GameObject.h"
#include "engine/input/OnScreenControls.h"

namespace eng::ui {

void Joystick::Start() {
  if (RectTransform* r = ring.Get()) {
    // The ring is placed by its offset from the area's pivot, so touch points map directly.
    auto* area = gameObject()->GetComponent<RectTransform>();
    Vec2 p = area ? area->pivot : Vec2(0.5f);
    if (r->anchorMin != p || r->anchorMax != p) {
      r->anchorMin = r->anchorMax = p;
    }
    startPos_ = r->anchoredPosition;
  }
  if (RectTransform* s = stick.Get()) {
    s->anchorMin = s->anchorMax = s->pivot = Vec2(0.5f);
    s->anchoredPosition = Vec2(0);
  }
  if (mode == JoystickMode::Floating && hideWhenIdle) SetVisible(false);
}

Vec2 Joystick::LocalPoint(Vec2 screen) const {
  auto* area = gameObject()->GetComponent<RectTransform>();
  return area ? area->ScreenToLocal(screen) : screen;
}

void Joystick::SetVisible(bool on) {
  if (RectTransform* r = ring.Get()) r->gameObject()->SetActive(on);
}

void Joystick::SetOutput(Vec2 v) {
  if (v == output_) return;
  output_ = v;
  if (!controlName.empty()) OnScreenControls::Set(controlName, v);
  onValueChanged.Invoke(v);
}

void Joystick::OnPointerDown(PointerEventData& e) {
  if (pointer_ != kNone) return;  // one finger per stick
  pointer_ = e.pointerId;
  e.used = true;
  if (mode == JoystickMode::Floating) {
    downPos_ = LocalPoint(e.position);
    if (RectTransform* r = ring.Get()) r->anchoredPosition = downPos_;
    SetVisible(true);
  } else {
    // A fixed stick measures from the ring's place, so the press itself already moves it; OnDrag
    // needs pointer_ and downPos_ set first.
    downPos_ = startPos_;
    OnDrag(e);
  }
}

void Joystick::OnDrag(PointerEventData& e) {
  if (e.pointerId != pointer_) return;
  e.used = true;
  Vec2 offset = LocalPoint(e.position) - downPos_;
  float len = glm::length(offset);
  // With range 120, an offset of (160, 0) is shortened to (120, 0) and gives (1, 0); the y sign
  // flips below because local y grows downwards.
  if (len > movementRange && len > 0) offset *= movementRange / len;
  if (RectTransform* s = stick.Get()) s->anchoredPosition = offset;
  Vec2 out = movementRange > 0 ? offset / movementRange : Vec2(0);
  SetOutput(glm::clamp(Vec2(out.x, -out.y), Vec2(-1), Vec2(1)));
}

void Joystick::OnPointerUp(PointerEventData& e) {
  if (e.pointerId != pointer_) return;
  // Freed before SetOutput, so listeners told of the zero already see IsPressed false.
  pointer_ = kNone;
  if (RectTransform* s = stick.Get()) s->anchoredPosition = Vec2(0);
  if (RectTransform* r = ring.Get()) r->anchoredPosition = startPos_;
  SetOutput(Vec2(0));
  if (mode == JoystickMode::Floating && hideWhenIdle) SetVisible(false);
}

void Joystick::OnDisable() {
  // Hidden while held (a layout swap): the character must not keep walking.
  if (pointer_ == kNone) return;
  pointer_ = kNone;
  if (RectTransform* s = stick.Get()) s->anchoredPosition = Vec2(0);
  SetOutput(Vec2(0));
}

}  // namespace eng::ui
