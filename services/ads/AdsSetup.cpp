/*
 * Adapts the static AdsService functions to IRewardedAds and installs that adapter beside the
 * scene's presenter.
 */
#include "services/ads/AdsSetup.h"

#include "core/types/IRewardedAds.h"
#include "services/ads/AdsPresenter.h"
#include "services/ads/AdsService.h"

namespace {

class DesktopAds final : public IRewardedAds {
 public:
  void ShowRewarded(const std::string& placement, RewardCallback onResult) override {
    AdsService::ShowRewarded(placement, std::move(onResult));
  }
  bool IsRewardedReady() const override { return AdsService::IsRewardedReady(); }
  bool IsShowing() const override { return AdsService::IsShowing(); }
};

}  // namespace

IRewardedAds& DesktopRewardedAds() {
  // A function-local static lives until the program ends, so the installed pointer stays valid
  // across scenes.
  static DesktopAds service;
  return service;
}

void SetupAds(eng::Scene& scene) {
  AdsPresenter::Create(scene);
  RewardedAds::Install(&DesktopRewardedAds());
}
