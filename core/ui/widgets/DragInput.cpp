#include "core/ui/widgets/DragInput.h"

#include "engine/core/Time.h"

void DragInput::PointerDown(eng::Vec2 position) {
  isPressing = true;
  prevDelta = dragInput = position;
}

void DragInput::Drag(eng::Vec2 position) { dragInput = position; }

void DragInput::PointerUp() {
  isPressing = false;
  touchInput = eng::Vec2(0);
}

void DragInput::Update() {
  if (isOverride) {
    isPressing = true;
    return;
  }
  float dt = eng::Time::DeltaTime();
  // A paused frame has no speed; keep the last reading rather than divide by zero.
  if (dt > 0) touchInput = (dragInput - prevDelta) / dt;
  prevDelta = dragInput;
}
