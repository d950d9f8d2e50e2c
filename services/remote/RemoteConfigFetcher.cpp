/*
 * Brings the advertisement interval from remote configuration into a static value. Start checks
 * the network, waits and calls Fetch; a successful fetch is activated, and only then is the value
 * read, checked and stored.
 */
#include "services/remote/RemoteConfigFetcher.h"

#include "engine/core/Log.h"
#include "engine/platform/RemoteConfig.h"

int RemoteConfigFetcher::GetTimeShowAds() {
  auto v = eng::RemoteConfig().GetLong(kTimeShowAdsKey);
  // Absent and 0 both mean unset and give 30 silently. A value of -5 also gives 30 but logs a
  // warning, and 100000 is cut to 86400, so the result fits an int.
  if (!v || *v == 0) return kDefaultTimeShowAds;
  if (*v < 1) {
    eng::Log::Warning("Time_Show_Ads " + std::to_string(*v) + " is below 1 s; using 30");
    return kDefaultTimeShowAds;
  }
  if (*v > kMaxTimeShowAds) {
    eng::Log::Warning("Time_Show_Ads " + std::to_string(*v) + " is above a day; using 86400");
    return kMaxTimeShowAds;
  }
  return int(*v);
}

void RemoteConfigFetcher::Start() {
  if (!eng::RemoteConfig().NetworkReachable()) {
    eng::Log::Info("Error. Check internet connection!");
    return;
  }
  StartCoroutine(IEFetchLater());
}

eng::Routine RemoteConfigFetcher::IEFetchLater() {
  co_await eng::WaitRealSeconds{2.f};
  Fetch();
}

void RemoteConfigFetcher::Fetch() {
  eng::Log::Info("Fetching data...");
  eng::RemoteConfig().Fetch(0, [](const eng::FetchInfo& info) {
    switch (info.status) {
      case eng::FetchStatus::Success: {
        // Copied because `info` is only a reference, and the activation callback may run after it
        // is gone.
        const std::string when = info.lastFetchTime;
        eng::RemoteConfig().Activate([when] {
          eng::Log::Info("Remote data loaded and ready (last fetch time " + when + ").");
          // Uses static members only, so it does not depend on the component still existing.
          fetched_ = GetTimeShowAds();
        });
        break;
      }
      case eng::FetchStatus::Failure:
        if (info.failure == eng::FetchFailure::Throttled)
          eng::Log::Info("Fetch throttled until " + info.throttledEndTime);
        else
          eng::Log::Info("Fetch failed for unknown reason");
        break;
      case eng::FetchStatus::Pending:
        eng::Log::Info("Latest Fetch call still pending.");
        break;
    }
    // Outcome is reported apart from status, so one fetch logs a line for each.
    if (info.outcome == eng::TaskOutcome::Canceled)
      eng::Log::Info("Fetch canceled.");
    else if (info.outcome == eng::TaskOutcome::Faulted)
      eng::Log::Info("Fetch encountered an error.");
    else
      eng::Log::Info("Fetch completed successfully!");
  });
}
