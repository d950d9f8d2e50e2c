/*
 * Translates between a slider's position and a value scaled by maxValue. A player's move enters
 * through OnSliderMoved and a change from code through SetValue; both update the current read-out
 * and report through onValueChanged, once per change.
 */
#include "core/ui/widgets/CustomSlider.h"

#include <string>

#include "core/util/RoundToInt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {
eng::ui::Text* FindText(eng::GameObject& root, const char* name) {
  eng::Transform* t = root.transform().Find(name);
  return t ? t->gameObject()->GetComponent<eng::ui::Text>() : nullptr;
}
}  // namespace

void CustomSlider::Awake() {
  if (!slider.Get()) slider = gameObject()->GetComponentInChildren<eng::ui::Slider>(true);
  if (!txtMaxValue.Get()) txtMaxValue = FindText(*gameObject(), "txtMaxValue");
  if (!txtCurrentValue.Get()) txtCurrentValue = FindText(*gameObject(), "txtCurrentValue");
  // Written only here, so a maxValue changed after Awake does not reach this label.
  if (auto* t = txtMaxValue.Get()) t->text = std::to_string(RoundToInt(maxValue));
  if (auto* s = slider.Get()) listener_ = s->onValueChanged.AddListener([this](float p) { OnSliderMoved(p); });
  else eng::Log::Error(Name() + ": slider not found");
}

void CustomSlider::OnDestroy() {
  // The listener captures this and must go before the component does; 0 means none was added.
  if (auto* s = slider.Get(); s && listener_) s->onValueChanged.RemoveListener(listener_);
  listener_ = 0;
}

float CustomSlider::Value() const {
  auto* s = slider.Get();
  return s ? s->NormalizedValue() : 0.f;
}

void CustomSlider::SetValue(float v) {
  // A zero maximum has no scale: the slider stays at its start instead of going to NaN.
  float position = maxValue != 0 ? v / maxValue : 0.f;
  // Without notifying, so the slider's own event does not report the value a second time.
  if (auto* s = slider.Get()) s->SetValueWithoutNotify(s->minValue + (s->maxValue - s->minValue) * position);
  if (auto* t = txtCurrentValue.Get()) t->text = std::to_string(RoundToInt(v));
  // Reports v as it was passed in, not limited to 0 to maxValue.
  if (onValueChanged) onValueChanged(v);
}

// The event's raw argument is ignored; Value() is normalized, so the scaling holds for any slider
// range.
void CustomSlider::OnSliderMoved(float) {
  float v = maxValue * Value();
  if (auto* t = txtCurrentValue.Get()) t->text = std::to_string(RoundToInt(v));
  if (onValueChanged) onValueChanged(v);
}
