#include "core/ui/widgets/PressButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {
// The pressed tint of the icon (200/255 in each colour channel).
constexpr float kPressedGrey = 0.7843f;
}  // namespace

void PressButton::PointerDown() {
  if (auto* img = icon.Get()) {
    img->transform().SetLocalScale(eng::Vec3(0.9f, 0.9f, 1));
    img->color = eng::Color{kPressedGrey, kPressedGrey, kPressedGrey, 1};
  }
  isPressing = true;
  if (onPointerDownAction) onPointerDownAction();
}

void PressButton::PointerUp() {
  if (auto* img = icon.Get()) {
    img->transform().SetLocalScale(eng::Vec3(1, 1, 1));
    img->color = eng::Color::White();
  }
  isPressing = false;
  if (onPointerUpAction) onPointerUpAction();
}

void PressButton::Update() {
  const float dt = eng::Time::DeltaTime();
  if (isPressing) {
    if (increaseValue) normalizedValue = std::clamp(normalizedValue + dt * increaseRate, 0.f, 1.f);
    // The press action runs on every held frame, also for buttons whose value does not rise
    // (a rotation button only needs the action).
    if (onPressAction) onPressAction();
  } else if (increaseValue && normalizedValue > 0) {
    if (decreaseIfNoPress)
      normalizedValue = std::max(0.f, normalizedValue - dt * decreaseRate);
    else
      normalizedValue = 0;
  }
}

void PressButton::FixedUpdate() {
  if (isPressing && onPressFixedUpdateAction) onPressFixedUpdateAction();
}

void PressButton::OnDisable() {
  isPressing = false;
  normalizedValue = 0;
}
