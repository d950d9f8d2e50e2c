#pragma once
// The loading scene's behaviour: loads "GameScene" in the background with activation held,
// fills the loading bar to full over loadingDuration seconds, then lets the game scene in.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

class LoadingScene : public eng::Component {
 public:
  float loadingDuration = 6.f;
  /// The bar's fill amount, 0 to 1.
  float fill = 0.f;

  void Start() override;
  void Update() override;
  std::shared_ptr<eng::AsyncOperation> Operation() const { return op_; }

 private:
  eng::Routine WaitAlmostDone();
  std::shared_ptr<eng::AsyncOperation> op_;
  float startFill_ = 0.f;
  float elapsed_ = 0.f;
};
