/*
 * Keeps the outcome chosen for rewarded advertisements and passes each request to the scene's
 * AdsPresenter, which reads that outcome when it starts one.
 */
#include "services/ads/AdsService.h"

#include "core/game/GameManager.h"
#include "services/ads/AdsPresenter.h"

namespace {
AdsOutcome g_outcome = AdsOutcome::Overlay;
}

void AdsService::SetScriptedOutcome(AdsOutcome outcome) { g_outcome = outcome; }
AdsOutcome AdsService::ScriptedOutcome() { return g_outcome; }
bool AdsService::IsRewardedReady() { return g_outcome != AdsOutcome::None; }

bool AdsService::IsShowing() {
  return AdsPresenter::Exists() && AdsPresenter::Ins() && AdsPresenter::Ins()->IsShowing();
}

void AdsService::ShowRewarded(const std::string& placement, RewardCallback onResult) {
  // The callback is moved only when a presenter takes it, so it is still intact for the refusal.
  if (AdsPresenter* p = AdsPresenter::Ins())
    p->Present(placement, std::move(onResult));
  else if (onResult)
    onResult(false);  // no presenter in this scene: refused, so the caller is not left waiting
}
