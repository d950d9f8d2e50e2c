#pragma once
// Fetches the remotely set interval between interstitial advertisements once per launch, 2 s
// after the first frame, and logs every step of it.
#include "engine/core/Component.h"

class RemoteConfigFetcher : public eng::Component {
 public:
  static constexpr const char* kTimeShowAdsKey = "Time_Show_Ads";
  static constexpr int kDefaultTimeShowAds = 30;
  static constexpr int kMaxTimeShowAds = 86400;

  /// The remote interval in seconds: 30 when absent, 0 or below 1; at most a day.
  static int GetTimeShowAds();
  /// The interval the last successful fetch set, or 30 before one; the ad manager reads it when
  /// it starts (a value fetched before it exists waits here).
  static int FetchedTimeShowAds() { return fetched_; }
  static void ResetFetched() { fetched_ = kDefaultTimeShowAds; }

  void Start() override;

 private:
  eng::Routine IEFetchLater();
  void Fetch();
  static inline int fetched_ = kDefaultTimeShowAds;
};
