/*
 * Holds the one installed advertisement service and forwards requests to it; with none installed,
 * a request is refused at once and both status questions answer false.
 */
#include "core/types/IRewardedAds.h"

#include "engine/core/Log.h"

namespace {
IRewardedAds* g_service = nullptr;
}

namespace RewardedAds {

void Install(IRewardedAds* service) { g_service = service; }
IRewardedAds* Service() { return g_service; }

void Show(const std::string& placement, IRewardedAds::RewardCallback onResult) {
  if (g_service) {
    g_service->ShowRewarded(placement, std::move(onResult));
    return;
  }
  eng::Log::Warning("RewardedAds: no advertisement service for " + placement);
  // Calling an empty std::function throws, hence the test.
  if (onResult) onResult(false);
}

bool IsReady() { return g_service && g_service->IsRewardedReady(); }
bool IsShowing() { return g_service && g_service->IsShowing(); }

}  // namespace RewardedAds
