#pragma once
// The scene behaviour that runs rewarded advertisements for AdsService: it waits out the
// scripted outcomes and builds, counts down and tears down the desktop overlay.
#include <string>

#include "core/game/Singleton.h"
#include "services/ads/AdsService.h"

namespace eng::ui {
class Text;
}

class AdsPresenter : public Singleton<AdsPresenter> {
 public:
  /// Starts one advertisement; a second request while one runs is refused at once (false).
  void Present(const std::string& placement, AdsService::RewardCallback onResult);
  bool IsShowing() const { return showing_; }
  /// The overlay object while it is up.
  eng::GameObject* Overlay() const { return overlay_.Get(); }

  void OnDestroy() override;

 private:
  eng::Routine Scripted(bool granted, float delay);
  eng::Routine Countdown();
  void ShowOverlay();
  void Finish(bool granted);

  bool showing_ = false;
  AdsService::RewardCallback pending_;
  eng::Handle<eng::GameObject> overlay_;
  float savedTimeScale_ = 1;
};
