#pragma once
// A small sandbox world for tests of placed things: an active scene with a flat 80 x 80 ground
// on "Ground" and a navigation mesh built from it, the real catalogue and character figures in
// a fresh user folder, the level registry, the event hub and the battle. Frames are 0.02 s (one
// physics step each). Restart() makes a fresh scene on the same user folder, as a restart of
// the game would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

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
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/storage/UserFolder.h"

class FlatWorld : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override {
    eng::Log::SetEcho(false);
    std::string tmpl = (std::filesystem::temp_directory_path() / "physbox-world-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    userDir_ = tmpl;
    eng::UserFolder::SetOverride(userDir_);
    eng::Resources::SetRoot(PB_SOURCE_DIR "/resources");
    Restart();
  }

  void TearDown() override {
    EndScene();
    GameManager::ResetStatics();
    eng::Time::Reset();
    std::error_code ec;
    std::filesystem::remove_all(userDir_, ec);
  }

  /// A fresh scene on the same user folder; calls BuildWorld for the fixture's own objects.
  void Restart() {
    EndScene();
    eng::StoredSettings::Reload();
    eng::SaveStore::ClearCache();
    eng::Time::Reset();
    eng::Random::Seed(7);
    GameManager::ResetStatics();
    scene_ = std::make_unique<eng::Scene>("FlatWorld");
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
    DataManager::Create(*scene_);
    BattleManager::Create(*scene_);
    LevelManager::Create(*scene_);
    BuildWorld();
  }

  /// The fixture's own objects and state, made by every Restart.
  virtual void BuildWorld() {}

  eng::Scene& S() { return *scene_; }
  BattleManager& Battle() { return *BattleManager::Ins(); }
  LevelLoader& Registry() { return *LevelManager::Ins()->Loader(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) S().Tick(kStep);
  }
  void Seconds(float s) { Frames(int(s / kStep + 0.5f)); }

  int ground_ = -1, wall_ = -1;

 private:
  void EndScene() {
    eng::NavMesh::RemoveAllNavMeshData();
    eng::SceneManager::SetActiveScene(nullptr);
    scene_.reset();
  }

  std::string userDir_;
  std::unique_ptr<eng::Scene> scene_;
};
