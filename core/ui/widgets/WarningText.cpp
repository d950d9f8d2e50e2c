/*
 * Runs a blinking warning as one coroutine whose handle, blink_, also answers IsWarning.
 * StartWarning resets the count and replaces a running blink; the coroutine ends through
 * StopWarning, the same path an outside stop takes.
 */
#include "core/ui/widgets/WarningText.h"

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

void WarningText::Awake() { FindParts(); }

void WarningText::FindParts() {
  if (!icon.Get())
    if (eng::Transform* t = transform().Find("icon")) icon = t->gameObject();
  if (!window.Get()) window = gameObject()->GetComponentInParent<eng::ui::ModalWindow>();
}

void WarningText::StartWarning() {
  FindParts();
  if (auto* w = window.Get()) w->Show();
  gameObject()->SetActive(true);
  elapsedTime = 0;
  // A warning started again while one still blinks begins from the start.
  if (blink_.IsValid()) StopCoroutine(blink_);
  blink_ = {};
  // Checked after SetActive(true), since an inactive parent still keeps this object inactive; then
  // no blink starts.
  if (gameObject()->ActiveInHierarchy()) blink_ = StartCoroutine(Blink());
}

bool WarningText::IsWarning() const {
  eng::Scene* scene = GetScene();
  return blink_.IsValid() && scene && scene->Routines().IsRunning(blink_);
}

void WarningText::StopWarning() {
  if (auto* w = window.Get()) w->Hide();
  if (blink_.IsValid()) StopCoroutine(blink_);
  blink_ = {};
  gameObject()->SetActive(false);
}

eng::Routine WarningText::Blink() {
  // A non-positive interval would never advance the count: blink once per duration instead.
  const float step = blinkInterval > 0 ? blinkInterval : duration;
  while (elapsedTime < duration && step > 0) {
    if (auto* go = icon.Get()) go->SetActive(!go->ActiveSelf());
    // Counts intervals rather than measured time, so late frames do not change the number of
    // toggles: 0.5 over 3 seconds passes the test at 0, 0.5 and so on to 2.5, six times.
    elapsedTime += step;
    co_await eng::WaitSeconds{step};
  }
  StopWarning();
}
