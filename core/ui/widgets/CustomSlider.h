#pragma once
// A 0-to-1 slider that stands for a value from 0 to maxValue, with two read-outs: the maximum
// and the current value, both rounded half to even. Setting Value from code and a player's
// move both show the new value and call onValueChanged with the scaled value; reading Value
// gives the slider's position (0 to 1).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class CustomSlider : public eng::Component {
 public:
  /// The slider, 0 to 1 (found on this object or below when unset).
  eng::Handle<eng::ui::Slider> slider;
  /// Shows maxValue; found by the name "txtMaxValue" below this object when unset.
  eng::Handle<eng::ui::Text> txtMaxValue;
  /// Shows the current value; found by the name "txtCurrentValue" when unset.
  eng::Handle<eng::ui::Text> txtCurrentValue;
  /// Authored: the value at the slider's right end.
  float maxValue = 1;
  /// Called with the scaled value (0 to maxValue) on every change.
  std::function<void(float)> onValueChanged;

  /// The slider's position, 0 to 1 (not the scaled value).
  float Value() const;
  /// Puts the slider at v / maxValue, shows v and calls onValueChanged(v).
  void SetValue(float v);
  /// Sets onValueChanged.
  void OnValueChanged(std::function<void(float)> action) { onValueChanged = std::move(action); }

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnSliderMoved(float position);
  int listener_ = 0;
};
