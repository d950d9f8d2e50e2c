#include "engine/ui/DragPad.h"

#include "engine/core/Time.h"
#include "engine/input/OnScreenControls.h"

namespace eng::ui {

Vec2 DragPad::Delta() const { return frame_ == Time::FrameCount() ? delta_ : Vec2(0); }

void DragPad::OnPointerDown(PointerEventData& e) {
  if (pointer_ != kNone) return;
  pointer_ = e.pointerId;
  position_ = e.position;
  e.used = true;
}

void DragPad::OnDrag(PointerEventData& e) {
  if (e.pointerId != pointer_) return;
  if (frame_ != Time::FrameCount()) {
    frame_ = Time::FrameCount();
    delta_ = Vec2(0);
  }
  delta_ += Vec2(e.delta.x, -e.delta.y);
  position_ = e.position;
  e.used = true;
  if (!controlName.empty()) OnScreenControls::Set(controlName, delta_);
}

void DragPad::OnPointerUp(PointerEventData& e) {
  if (e.pointerId != pointer_) return;
  pointer_ = kNone;
  // The movement that came with the release still belongs to this frame; Delta() drops it at
  // the next frame.
}

void DragPad::OnDisable() {
  pointer_ = kNone;
  delta_ = Vec2(0);
}

void DragPad::LateUpdate() {
  // The control holds one frame's movement; clear it once the frame has no more.
  if (!controlName.empty() && frame_ != Time::FrameCount()) OnScreenControls::Set(controlName, Vec2(0));
}

}  // namespace eng::ui
