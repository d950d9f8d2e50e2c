#include "core/game/LoadingScene.h"

#include "engine/core/Time.h"

void LoadingScene::Start() {
  op_ = eng::SceneManager::LoadSceneAsync("GameScene");
  if (op_) op_->allowSceneActivation = false;
  startFill_ = fill;
  StartCoroutine(WaitAlmostDone());
}

eng::Routine LoadingScene::WaitAlmostDone() {
  // Kept from the original flow: a wait that ends just before the bar fills, with no effect.
  co_await eng::WaitSeconds{5.9f};
}

void LoadingScene::Update() {
  if (!op_ || op_->allowSceneActivation) return;
  elapsed_ += eng::Time::DeltaTime();
  float t = loadingDuration > 0 ? elapsed_ / loadingDuration : 1.f;
  fill = eng::Lerp(startFill_, 1.f, eng::Clamp01(t));
  if (t >= 1.f) op_->allowSceneActivation = true;
}
