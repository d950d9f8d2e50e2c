#pragma once
// A small battle world: an active scene with a flat ground (layer "Ground") and a navigation
// mesh built from it, the real catalogue and character figures in a fresh user folder, a level
// loader for the registry, and helpers to place armed characters and run frames of 0.02 s
// (one physics step each).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "characters/BattleManager.h"
#include "characters/CharacterSetup.h"
#include "characters/ShooterCharacter.h"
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
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/storage/UserFolder.h"

class CharacterWorld : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override {
    eng::Log::SetEcho(false);
    std::string tmpl = (std::filesystem::temp_directory_path() / "physbox-chars-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    userDir_ = tmpl;
    eng::UserFolder::SetOverride(userDir_);
    eng::Resources::SetRoot(PB_SOURCE_DIR "/resources");
    eng::StoredSettings::Reload();
    eng::SaveStore::ClearCache();
    eng::Time::Reset();
    eng::Random::Seed(7);
    GameManager::ResetStatics();
    scene_ = std::make_unique<eng::Scene>("CharacterWorld");
    eng::SceneManager::SetActiveScene(scene_.get());
    eng::Log::ClearRecent();

    int ground = eng::Layers::Define("Ground");
    eng::GameObject* g = scene_->CreateGameObject("Ground");
    g->SetLayer(ground);
    g->AddComponent<eng::BoxCollider>(eng::Vec3(0, -0.5f, 0), eng::Vec3(80, 1, 80));
    eng::NavGeometry geo;
    geo.AddBox({0, -0.5f, 0}, {40, 0.5f, 40});
    eng::NavBuildResult built = eng::NavMeshBuilder::Build(geo);
    ASSERT_TRUE(built) << built.error;
    navHandle_ = eng::NavMesh::AddNavMeshData(built.data);

    scene_->CreateGameObject("Level")->AddComponent<LevelLoader>();
    DataManager::Ins();
    BattleManager::Ins();
    GameManager::ChangeState(GameState::Gameplay);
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

  eng::Scene& S() { return *scene_; }
  BattleManager& Battle() { return *BattleManager::Ins(); }
  LevelLoader& Registry() { return *LevelManager::Ins()->Loader(); }

  /// Places an armed character of a kind at a position, lists it in the battle and the registry.
  ShooterCharacter* Place(SpawnItemType type, CharacterParty party, const eng::Vec3& at, const std::string& name,
                          bool init = true) {
    S().BeginConstruction();
    eng::GameObject* go = S().CreateGameObject(name);
    go->transform().SetPosition(at);
    SpawnItemCategory cat = party == CharacterParty::Ally ? SpawnItemCategory::Allies : SpawnItemCategory::Enemies;
    ShooterCharacter* c = SetupArmedCharacter(*go, cat, type, party);
    S().EndConstruction();
    Battle().AddCharacter(c);
    Registry().AddSpawnedObject(c);
    if (init) c->InitCharacter();
    return c;
  }

  /// Sets a kind's figures for this test.
  void Figures(SpawnItemType type, int hp, int atk) { DataManager::Ins()->OnChangeCharacterStat(type, {hp, atk}); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) S().Tick(kStep);
  }
  void Seconds(float s) { Frames(int(s / kStep + 0.5f)); }

  /// Number of log lines since the last ClearRecent containing the text.
  static int CountLog(const std::string& text) {
    int n = 0;
    for (const auto& line : eng::Log::Recent())
      if (line.text.find(text) != std::string::npos) ++n;
    return n;
  }

 private:
  std::string userDir_;
  std::unique_ptr<eng::Scene> scene_;
  eng::NavMeshDataHandle navHandle_;
};
