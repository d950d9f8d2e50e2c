#pragma once
// Puts the desktop advertisement service in a scene: its presenter (the overlay and the
// scripted outcomes) and the IRewardedAds the screens use. Called by the composition root.
namespace eng {
class Scene;
}
class IRewardedAds;

/// Creates the AdsPresenter of `scene` and installs the desktop service as RewardedAds.
void SetupAds(eng::Scene& scene);
/// The desktop service (AdsService behind IRewardedAds).
IRewardedAds& DesktopRewardedAds();
