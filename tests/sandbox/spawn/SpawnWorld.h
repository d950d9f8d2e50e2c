#pragma once
// A small sandbox world for the spawn menu, spawn step and physics gun: an active scene with a
// flat "Ground" and a navigation mesh on it, a wall on another layer, the real catalogue and
// figures in a fresh user folder, the level registry, the battle and a main camera looking
// down the +Z axis from (0, 1.6, -10). Frames are 0.02 s (one physics step each).
#include <any>
#include <map>
#include <vector>

#include "engine/render/Camera.h"
#include "tests/support/FlatWorld.h"

class SpawnWorld : public FlatWorld {
 protected:
  void BuildWorld() override {
    eng::GameObject* cam = S().CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 1.6f, -10});
    camera_ = cam->AddComponent<eng::Camera>();
    GameManager::ChangeState(GameState::Editor);
  }

  /// Turns the camera to look at a point.
  void Aim(const eng::Vec3& at) { camera_->transform().LookAt(at); }

  /// Records every payload of an event from now on.
  std::vector<std::any>& Record(EventID id) {
    auto& list = recorded_[int(id)];
    EventDispatcher::Ins()->ListenRaw(id, nullptr, int(id), [&list](const std::any& p) {
                                               list.push_back(p);
                                             });
    return list;
  }

  eng::Camera& Cam() { return *camera_; }

 private:
  eng::Camera* camera_ = nullptr;
  std::map<int, std::vector<std::any>> recorded_;
};
