#pragma once
// A slider from minValue to maxValue. Setting the value from code (SetValue) notifies
// onValueChanged every time, also when the value stays the same, so a screen that restores a
// stored setting runs the same reaction as a player's change; SetValueWithoutNotify does not.
// A player's press or drag moves the value to the pointer and notifies when it changes.
// The fill rectangle's right edge and the handle follow the value (layout of its children).
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

enum class SliderDirection : uint8_t { LeftToRight, BottomToTop };

class Slider : public Selectable {
 public:
  UiEvent<float> onValueChanged;
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Handle<RectTransform> fillRect;    ///< stretched from the start to the value
  Handle<RectTransform> handleRect;  ///< placed at the value

  float Value() const { return value_; }
  /// Clamps (and rounds with wholeNumbers), then notifies.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  /// The value as 0..1 between min and max.
  float NormalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(Lerp(minValue, maxValue, Clamp01(t))); }

  uint32_t Wants() const override { return kPressEvents | kDragEvents; }
  float DragThreshold() const override { return 0; }
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void Awake() override;

 private:
  float Clean(float v) const;
  void MoveTo(Vec2 screen);
  void Refresh();
  float value_ = 0;
};

}  // namespace eng::ui
