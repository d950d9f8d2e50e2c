#pragma once
// A button: onClick when a pointer pressed on it is released over it. The pointer callbacks
// (down, up, enter, exit, drag) serve hold buttons and event triggers; IsPressed() is true
// from pointer down to pointer up.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

class Button : public Selectable {
 public:
  UiEvent<> onClick;
  UiEvent<const PointerEventData&> onPointerDown, onPointerUp, onPointerEnter, onPointerExit, onDrag;

  uint32_t Wants() const override { return kPressEvents | kPointerEnter | kPointerExit; }
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  /// Clicks as a tap would (for code and tests that do not go through pointers).
  void Click();
};

}  // namespace eng::ui
