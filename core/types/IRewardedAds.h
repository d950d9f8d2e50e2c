#pragma once
// Rewarded advertisements as the game's screens ask for them (map unlocks, revive, refills),
// behind an interface so the screens and the sandbox never see the service that shows them.
// The composition root installs the platform's service (the desktop overlay of services/ads).
#include <functional>
#include <string>

class IRewardedAds {
 public:
  using RewardCallback = std::function<void(bool granted)>;
  virtual ~IRewardedAds() = default;
  /// Shows a rewarded advertisement for `placement`; onResult(true) once it is earned,
  /// onResult(false) when it is skipped, fails or none is ready. Results arrive later, on the
  /// main thread, never inside the call.
  virtual void ShowRewarded(const std::string& placement, RewardCallback onResult) = 0;
  /// False when no advertisement is ready.
  virtual bool IsRewardedReady() const = 0;
  /// True while an advertisement is being shown or awaited.
  virtual bool IsShowing() const = 0;
};

namespace RewardedAds {
/// Installs the service the game uses (not owned; null removes it).
void Install(IRewardedAds* service);
IRewardedAds* Service();
/// Forwards to the installed service. Without one the reward is refused at once (a warning is
/// logged), so a caller waiting for the answer is never left hanging.
void Show(const std::string& placement, IRewardedAds::RewardCallback onResult);
bool IsReady();
bool IsShowing();
}  // namespace RewardedAds
