#pragma once
// An on-screen stick. The joystick object is the touch area; `ring` and `stick` are its child
// pictures (the stick a child of the ring). Output() is the stick offset divided by
// movementRange (canvas units), each axis in [-1, 1], with +x right and +y UP (like a
// gamepad stick), and is written to the on-screen control `controlName` when set, so input
// actions bound to "<OnScreen>/NAME" read it.
//  - Fixed: the ring stays where it was authored; a press anywhere in the area drags from it.
//  - Floating: the ring jumps to the press point and shows; on release it returns to its
//    authored place and hides when hideWhenIdle.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

enum class JoystickMode : uint8_t { Fixed, Floating };

class Joystick : public Component, public PointerHandler {
 public:
  JoystickMode mode = JoystickMode::Floating;
  float movementRange = 120;
  bool hideWhenIdle = true;
  std::string controlName;
  Handle<RectTransform> ring, stick;
  UiEvent<Vec2> onValueChanged;

  Vec2 Output() const { return output_; }
  bool IsPressed() const { return pointer_ != kNone; }

  uint32_t Wants() const override { return kPointerDown | kPointerUp | kDragEvents; }
  float DragThreshold() const override { return 0; }
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void Start() override;
  void OnDisable() override;

 private:
  static constexpr int kNone = -1000;
  void SetOutput(Vec2 v);
  void SetVisible(bool on);
  Vec2 LocalPoint(Vec2 screen) const;
  Vec2 startPos_{0}, downPos_{0}, output_{0};
  int pointer_ = kNone;
};

}  // namespace eng::ui
