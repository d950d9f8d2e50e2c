#pragma once
// A touch button that is held (pedals, rotation buttons): while a finger is down on it, its
// normalized value rises at increaseRate per second up to 1 and the press action runs every
// frame (and the fixed action every physics step); on release the value falls back, either at
// decreaseRate per second (decreaseIfNoPress) or to 0 on the next frame.
//
// The object needs a raycast-target graphic (an Image) for pointers to reach it.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"

class PressButton : public eng::Component, public eng::ui::PointerHandler {
 public:
  using Action = std::function<void()>;

  /// The value rises while held (and falls when released).
  bool increaseValue = true;
  /// Rise per second while held.
  float increaseRate = 1;
  /// Released: fall at decreaseRate per second instead of dropping to 0 at once.
  bool decreaseIfNoPress = false;
  /// Fall per second after release, with decreaseIfNoPress.
  float decreaseRate = 1;
  /// Optional picture that shrinks to 0.9 and turns grey while pressed.
  eng::Handle<eng::ui::Image> icon;
  /// True from pointer down to pointer up.
  bool isPressing = false;
  /// Every frame while held (after the value rose, when it rises).
  Action onPressAction;
  Action onPointerUpAction;
  Action onPointerDownAction;
  /// Every physics step while held.
  Action onPressFixedUpdateAction;

  /// The held value, 0 to 1.
  float NormalizedValue() const { return normalizedValue; }

  void SetOnPressAction(Action a) { onPressAction = std::move(a); }
  void SetOnPressFixedAction(Action a) { onPressFixedUpdateAction = std::move(a); }
  void SetOnPointerDownAction(Action a) { onPointerDownAction = std::move(a); }
  void SetOnPointerUpAction(Action a) { onPointerUpAction = std::move(a); }

  /// Starts the hold: the icon's pressed look, isPressing, then onPointerDownAction.
  void PointerDown();
  /// Ends the hold: the icon's normal look, isPressing cleared, then onPointerUpAction.
  void PointerUp();

  uint32_t Wants() const override { return eng::ui::kPointerDown | eng::ui::kPointerUp; }
  void OnPointerDown(eng::ui::PointerEventData&) override { PointerDown(); }
  void OnPointerUp(eng::ui::PointerEventData&) override { PointerUp(); }

  void Update() override;
  void FixedUpdate() override;
  /// A disabled button is not held and its value is 0.
  void OnDisable() override;

 private:
  float normalizedValue = 0;
};
