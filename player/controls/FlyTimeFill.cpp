/*
 * Shows the flying time that the event dispatcher announces as an image's fill amount, listening
 * from Awake until OnDestroy.
 */
#include "player/controls/FlyTimeFill.h"

#include "core/events/EventDispatcher.h"
#include "engine/core/GameObject.h"

void FlyTimeFill::Awake() {
  if (!fill.Get()) fill = GetComponent<eng::ui::Image>();
  if (auto* hub = EventDispatcher::Ins()) hub->Listen<EventID::OnChangeFlyingTime>(this, &FlyTimeFill::OnChangeFlyingTime);
}

void FlyTimeFill::OnDestroy() {
  // With the dispatcher already gone there is nothing to stop listening to.
  if (!EventDispatcher::Exists()) return;
  if (auto* hub = EventDispatcher::Ins()) hub->Unlisten<EventID::OnChangeFlyingTime>(this, &FlyTimeFill::OnChangeFlyingTime);
}

void FlyTimeFill::OnChangeFlyingTime(float fraction) {
  if (eng::ui::Image* img = fill.Get()) img->SetFillAmount(fraction);
}
