#pragma once
// A small sandbox world for the spawn menu, spawn step and physics gun: an active scene with a
// flat "Ground" and a navigation mesh on it, a wall on another layer, the real catalogue and
// figures in a fresh user folder, the level registry, the battle and a main camera looking
// down the +Z axis from (0, 1.6, -10). Frames are 0.02 s (one physics step each).
#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "characters/BattleManager.h"
#include "core/data/DataManager.h"
#include "core/events/EventDispatcher.h"
#include "core/game/GameManager.h"
#include "core/level/LevelLoader.h"
#include "core/level/LevelManager.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/storage/UserFolder.h"

class SpawnWorld : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override {
    eng::Log::SetEcho(false);
    std::string tmpl = (std::filesystem::temp_directory_path() / "physbox-spawn-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    userDir_ = tmpl;
    eng::UserFolder::SetOverride(userDir_);
    eng::Resources::SetRoot(PB_SOURCE_DIR "/resources");
    Restart();
  }

  /// A fresh scene on the same user folder (a restart of the game).
  void Restart() {
    eng::NavMesh::RemoveAllNavMeshData();
    eng::SceneManager::SetActiveScene(nullptr);
    scene_.reset();
    eng::StoredSettings::Reload();
    eng::SaveStore::ClearCache();
    eng::Time::Reset();
    eng::Random::Seed(7);
    GameManager::ResetStatics();
    scene_ = std::make_unique<eng::Scene>("SpawnWorld");
    eng::SceneManager::SetActiveScene(scene_.get());
    eng::Log::ClearRecent();
    ground_ = eng::Layers::Define("Ground");
    wall_ = eng::Layers::Define("Wall");
    eng::GameObject* g = scene_->CreateGameObject("Ground");
    g->SetLayer(ground_);
    g->AddComponent<eng::BoxCollider>(eng::Vec3(0, -0.5f, 0), eng::Vec3(80, 1, 80));
    eng::NavGeometry geo;
    geo.AddBox({0, -0.5f, 0}, {40, 0.5f, 40});
    eng::NavBuildResult built = eng::NavMeshBuilder::Build(geo);
    ASSERT_TRUE(built) << built.error;
    eng::NavMesh::AddNavMeshData(built.data);
    scene_->CreateGameObject("Level")->AddComponent<LevelLoader>();
    scene_->CreateGameObject("EventDispatcher")->AddComponent<EventDispatcher>();
    DataManager::Ins();
    BattleManager::Ins();
    eng::GameObject* cam = scene_->CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 1.6f, -10});
    camera_ = cam->AddComponent<eng::Camera>();
    GameManager::ChangeState(GameState::Editor);
  }

  void TearDown() override {
    eng::NavMesh::RemoveAllNavMeshData();
    eng::SceneManager::SetActiveScene(nullptr);
    scene_.reset();
    GameManager::ResetStatics();
    eng::Time::Reset();
    std::error_code ec;
    std::filesystem::remove_all(userDir_, ec);
  }

  /// Turns the camera to look at a point.
  void Aim(const eng::Vec3& at) { camera_->transform().LookAt(at); }

  /// Records every payload of an event from now on.
  std::vector<std::any>& Record(EventID id) {
    auto& list = recorded_[int(id)];
    EventDispatcher::Ins()->RegisterListener(id, EventCallback::Lambda(nullptr, int(id), [&list](const std::any& p) {
                                               list.push_back(p);
                                             }));
    return list;
  }

  eng::Scene& S() { return *scene_; }
  eng::Camera& Cam() { return *camera_; }
  LevelLoader& Registry() { return *LevelManager::Ins()->Loader(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) S().Tick(kStep);
  }
  void Seconds(float s) { Frames(int(s / kStep + 0.5f)); }

  int ground_ = -1, wall_ = -1;

 private:
  std::string userDir_;
  std::unique_ptr<eng::Scene> scene_;
  eng::Camera* camera_ = nullptr;
  std::map<int, std::vector<std::any>> recorded_;
};
