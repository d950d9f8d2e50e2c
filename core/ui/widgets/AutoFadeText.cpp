#include "core/ui/widgets/AutoFadeText.h"

#include "engine/core/GameObject.h"

void AutoFadeText::Awake() {
  if (!window.Get()) window = gameObject()->GetComponentInParent<eng::ui::ModalWindow>();
}

void AutoFadeText::Fade() {
  if (!window.Get()) window = gameObject()->GetComponentInParent<eng::ui::ModalWindow>();
  if (auto* w = window.Get()) w->Show();
  if (fade_.IsValid()) StopCoroutine(fade_);
  fade_ = {};
  // The routine belongs to this component: it can only run while its object is active.
  if (gameObject()->ActiveInHierarchy()) fade_ = StartCoroutine(FadeAfterDelay());
}

eng::Routine AutoFadeText::FadeAfterDelay() {
  co_await eng::WaitSeconds{delayTime};
  fade_ = {};
  if (auto* w = window.Get()) w->Hide();
}
