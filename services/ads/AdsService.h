#pragma once
// Rewarded advertisements, as the game's screens ask for them (map unlocks, revive, refills).
// On the desktop a house advertisement is shown as a full-screen overlay that pauses the game
// (time scale 0): a countdown, then a claim button that grants the reward; the skip button
// refuses it. Scripted runs and tests replace the overlay by a fixed outcome.
// Results always arrive later on the main thread (never inside ShowRewarded).
#include <functional>
#include <string>

#include "engine/core/EnumTable.h"

/// How rewarded advertisements end: Overlay shows the desktop overlay; Grant grants after a
/// short delay without input; Skip refuses; None has no advertisement ready.
#define PB_ADS_OUTCOMES(X) X(Overlay, 0) X(Grant, 1) X(Skip, 2) X(None, 3)
PB_ENUM(AdsOutcome, PB_ADS_OUTCOMES)

class AdsService {
 public:
  using RewardCallback = std::function<void(bool granted)>;

  /// Seconds the scripted Grant and Skip outcomes take to answer.
  static constexpr float kScriptedDelay = 0.5f;
  /// Seconds the overlay counts down before its claim button works.
  static constexpr float kOverlayCountdown = 5.f;

  /// Shows a rewarded advertisement for `placement`; onResult(true) once it is earned,
  /// onResult(false) when it is skipped, fails or none is ready. In a marketing build
  /// (GameManager::MktBuild) the reward is granted without an advertisement.
  static void ShowRewarded(const std::string& placement, RewardCallback onResult);
  /// False only when the outcome is None.
  static bool IsRewardedReady();
  /// True while a rewarded advertisement is being shown or awaited.
  static bool IsShowing();

  /// Sets the outcome (the game binary's --ads grant|skip|none; Overlay by default).
  static void SetScriptedOutcome(AdsOutcome outcome);
  static AdsOutcome ScriptedOutcome();
};
