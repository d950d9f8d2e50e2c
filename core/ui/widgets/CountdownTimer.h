#pragma once
// A count down to zero shown on a text label. StartCountDown runs it once per frame from the
// full countdownTime; remaining-time marks run their action once, in the first frame in which
// the remaining time is at or below the mark; at zero the complete action runs and the timer's
// object is deactivated. While paused the display keeps refreshing but time and marks stand.
//
// Marks belong to one run: StopCountDown and the count's end drop every mark still pending, so
// a mark never fires in a later run. StartCountDown on a running count ends that run first
// (keeping the marks registered for the new one), so two runs never tick at once.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class CountdownTimer : public eng::Component {
 public:
  enum class RunState { Stopped, Running, Paused };

  /// Authored: seconds the count lasts.
  float countdownTime = 5;
  /// Where the remaining time is shown (a Text on this object or below it when unset).
  eng::Handle<eng::ui::Text> countdownText;
  /// Runs when the count reaches 0.
  std::function<void()> onCompleteAction;
  /// Remaining-time marks, in registration order, each with its action (cleared once run).
  std::vector<float> timeToInvokeList;
  std::vector<std::function<void(float)>> actionToInvokeList;
  /// While true the time does not run and no mark fires.
  bool isPause = false;

  /// Registers `action`, run once with the remaining time when it first falls to `time` or below.
  void AddInvokeAction(float time, std::function<void(float)> action);
  /// Drops every registered mark.
  void ClearInvokeActions();
  void SetOncompleteAction(std::function<void()> action);
  /// Activates the timer's object and counts down from countdownTime, shown as "MM:SS" when
  /// isMinuteFormat, else as whole seconds rounded up.
  void StartCountDown(bool isMinuteFormat);
  /// Ends the count, drops pending marks and deactivates the timer's object.
  void StopCountDown();
  void OnPause();
  void OnResume();
  /// Runs the complete action, drops pending marks and deactivates the timer's object.
  void OnCountdownComplete();

  float Remaining() const { return remaining_; }
  bool IsRunning() const { return running_; }
  RunState State() const;
  /// Marks whose action has not run yet.
  int PendingMarks() const;

  /// The text shown for `remaining` seconds.
  static std::string Format(float remaining, bool isMinuteFormat);

  void Awake() override;
  void Update() override;

 private:
  void FindText();
  void Show();
  bool running_ = false;
  bool minuteFormat_ = false;
  float remaining_ = 0;
};
