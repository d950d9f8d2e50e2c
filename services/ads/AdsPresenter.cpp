/*
 * Runs one rewarded advertisement at a time, from request to answer. Present stores the callback
 * and picks a path by build and scripted outcome: a coroutine that waits and answers, or the
 * overlay with its countdown and buttons. Each path ends in Finish, which clears the state and
 * calls the callback. The overlay sets the global time scale to 0, so Finish and OnDestroy must
 * put the saved one back.
 */
#include "services/ads/AdsPresenter.h"

#include <cmath>

#include "core/game/GameManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

void AdsPresenter::Present(const std::string& placement, AdsService::RewardCallback onResult) {
  // There is room for one callback only, so the newcomer gets its refusal here and the running
  // advertisement keeps `pending_`.
  if (showing_) {
    eng::Log::Warning("Ads: rewarded " + placement + " refused, another one is showing");
    if (onResult) onResult(false);
    return;
  }
  showing_ = true;
  pending_ = std::move(onResult);
  eng::Log::Info("Ads: rewarded " + placement + " (" + eng::EnumName(AdsService::ScriptedOutcome()) + ")");
  // A marketing build overrides the scripted outcome, even None, and grants on the next frame.
  bool mkt = GameManager::Exists() && GameManager::Ins()->MktBuild();
  if (mkt) {
    StartCoroutine(Scripted(true, 0));
    return;
  }
  switch (AdsService::ScriptedOutcome()) {
    case AdsOutcome::Grant: StartCoroutine(Scripted(true, AdsService::kScriptedDelay)); break;
    case AdsOutcome::Skip: StartCoroutine(Scripted(false, AdsService::kScriptedDelay)); break;
    case AdsOutcome::None:
      eng::Log::Info("Ads: no rewarded advertisement ready");
      StartCoroutine(Scripted(false, 0));
      break;
    case AdsOutcome::Overlay: ShowOverlay(); break;
  }
}

eng::Routine AdsPresenter::Scripted(bool granted, float delay) {
  // Answers come on a later frame, as a real advertisement network's would.
  if (delay > 0)
    co_await eng::WaitRealSeconds{delay};
  else
    co_await eng::WaitFrame{};
  Finish(granted);
}

void AdsPresenter::ShowOverlay() {
  eng::GameObject* root = eng::ui::LayoutLoader::Load(*GetScene(), "AdOverlay");
  // Without the layout there are no buttons to end the advertisement, so it is refused before time
  // is stopped.
  if (!root) {
    StartCoroutine(Scripted(false, 0));
    return;
  }
  overlay_ = root;
  // Saved before the scale is set to 0; the other way round the game would stay paused after
  // Finish.
  savedTimeScale_ = eng::Time::TimeScale();
  eng::Time::SetTimeScale(0);
  // The listeners hold a handle instead of `this`, so a click after the presenter is gone does
  // nothing.
  eng::Handle<AdsPresenter> self(this);
  if (auto* skip = eng::ui::Bind<eng::ui::Button>(*root, "btnAdSkip"))
    skip->onClick.AddListener([self] {
      if (AdsPresenter* p = self.Get()) p->Finish(false);
    });
  if (auto* claim = eng::ui::Bind<eng::ui::Button>(*root, "btnAdClaim")) {
    claim->interactable = false;
    claim->onClick.AddListener([self] {
      if (AdsPresenter* p = self.Get()) p->Finish(true);
    });
  }
  StartCoroutine(Countdown());
}

eng::Routine AdsPresenter::Countdown() {
  // Real time: the game is paused while the overlay is up.
  double end = eng::Time::UnscaledTime() + AdsService::kOverlayCountdown;
  for (;;) {
    eng::GameObject* root = overlay_.Get();
    if (!root) co_return;
    double left = end - eng::Time::UnscaledTime();
    auto* text = eng::ui::Bind<eng::ui::Text>(*root, "txtAdCountdown");
    if (left <= 0) {
      if (text) text->text = "Reward ready";
      if (auto* claim = eng::ui::Bind<eng::ui::Button>(*root, "btnAdClaim")) claim->interactable = true;
      co_return;
    }
    // Rounding up shows 4.2 s left as 5, and the text never reads 0 before the claim button works.
    if (text) text->text = "Reward in " + std::to_string(int(std::ceil(left)));
    co_await eng::WaitFrame{};
  }
}

void AdsPresenter::Finish(bool granted) {
  // Makes a second end harmless, for example skip and claim pressed in the same frame: the
  // callback runs once.
  if (!showing_) return;
  if (eng::GameObject* root = overlay_.Get()) {
    root->SetActive(false);
    GetScene()->Destroy(root);
    eng::Time::SetTimeScale(savedTimeScale_);
  }
  overlay_.Reset();
  showing_ = false;
  // The callback is taken out and `showing_` cleared before the call, so the callback may itself
  // ask for another advertisement. A moved-from std::function has no specified content, hence the
  // explicit reset.
  auto cb = std::move(pending_);
  pending_ = nullptr;
  eng::Log::Info(std::string("Ads: rewarded ") + (granted ? "granted" : "not granted"));
  if (cb) cb(granted);
}

void AdsPresenter::OnDestroy() {
  // A scene torn down with the overlay up must not leave the next one paused.
  if (overlay_) eng::Time::SetTimeScale(savedTimeScale_);
}
