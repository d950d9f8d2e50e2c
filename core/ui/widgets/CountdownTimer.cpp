/*
 * Counts a remaining time down by the frame's delta and turns it into label text, one-time marks
 * and a final action. StartCountDown refills the time and activates the object; each Update then
 * shows the time, fires the marks that are due and subtracts the delta last. Zero is therefore
 * reached at the end of one Update and handled at the start of the next. Marks live in two
 * parallel vectors, so both must grow and be cleared together.
 */
#include "core/ui/widgets/CountdownTimer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void CountdownTimer::Awake() { FindText(); }

void CountdownTimer::FindText() {
  if (!countdownText.Get()) countdownText = gameObject()->GetComponentInChildren<eng::ui::Text>();
}

void CountdownTimer::AddInvokeAction(float time, std::function<void(float)> action) {
  timeToInvokeList.push_back(time);
  actionToInvokeList.push_back(std::move(action));
}

void CountdownTimer::ClearInvokeActions() {
  timeToInvokeList.clear();
  actionToInvokeList.clear();
}

void CountdownTimer::SetOncompleteAction(std::function<void()> action) { onCompleteAction = std::move(action); }

int CountdownTimer::PendingMarks() const {
  int n = 0;
  // A mark that has run leaves an empty function in its slot, so three marks with one fired count
  // as 2.
  for (const auto& a : actionToInvokeList) n += a ? 1 : 0;
  return n;
}

CountdownTimer::RunState CountdownTimer::State() const {
  if (!running_) return RunState::Stopped;
  return isPause ? RunState::Paused : RunState::Running;
}

std::string CountdownTimer::Format(float remaining, bool isMinuteFormat) {
  // The last subtraction usually overshoots zero, and a negative time must not be shown.
  if (remaining < 0) remaining = 0;
  char buf[32];
  if (isMinuteFormat) {
    // Minutes and seconds round down while the plain form rounds up: 125.4 gives "02:05" here but
    // "126" below.
    const int minutes = int(std::floor(remaining / 60.f));
    const int seconds = int(std::floor(std::fmod(remaining, 60.f)));
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
  } else {
    std::snprintf(buf, sizeof buf, "%d", int(std::ceil(remaining)));
  }
  return buf;
}

void CountdownTimer::Show() {
  FindText();
  if (auto* t = countdownText.Get()) t->text = Format(remaining_, minuteFormat_);
}

void CountdownTimer::StartCountDown(bool isMinuteFormat) {
  // A second start replaces the running count instead of ticking beside it.
  running_ = false;
  isPause = false;
  minuteFormat_ = isMinuteFormat;
  remaining_ = countdownTime;
  gameObject()->SetActive(true);
  running_ = true;
  Show();
}

void CountdownTimer::StopCountDown() {
  running_ = false;
  ClearInvokeActions();
  gameObject()->SetActive(false);
}

void CountdownTimer::OnPause() { isPause = true; }
void CountdownTimer::OnResume() { isPause = false; }

void CountdownTimer::OnCountdownComplete() {
  running_ = false;
  // Cleared before the action runs, so marks that the action registers for a new round survive.
  ClearInvokeActions();
  // The action may start this timer again (a new round): only deactivate when it did not.
  const auto action = onCompleteAction;
  if (action) action();
  if (!running_) gameObject()->SetActive(false);
}

void CountdownTimer::Update() {
  if (!running_) return;
  if (remaining_ <= 0) {
    OnCountdownComplete();
    return;
  }
  Show();
  if (isPause) return;
  // Index loop: an action may register or clear marks while the list is walked.
  for (size_t i = 0; i < timeToInvokeList.size() && i < actionToInvokeList.size(); ++i) {
    if (remaining_ <= timeToInvokeList[i] && actionToInvokeList[i]) {
      // Moved out and the slot emptied before the call: the mark cannot fire twice, and the
      // function stays alive even if it clears the lists.
      auto action = std::move(actionToInvokeList[i]);
      actionToInvokeList[i] = nullptr;
      action(remaining_);
      // The action may have stopped the count, which leaves nothing to subtract from.
      if (!running_) return;
    }
  }
  remaining_ -= eng::Time::DeltaTime();
}
