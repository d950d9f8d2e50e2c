#pragma once
// A small world for the catalogue and character-data tests: an active scene, a fresh user
// folder, the real resources, and a way to restart (new scene, stores read again from disk).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/storage/UserFolder.h"

class DataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    std::string tmpl = (std::filesystem::temp_directory_path() / "physbox-data-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    userDir_ = tmpl;
    eng::UserFolder::SetOverride(userDir_);
    eng::Resources::SetRoot(PB_SOURCE_DIR "/resources");
    ResetStores();
    NewScene();
  }
  void TearDown() override {
    eng::SceneManager::SetActiveScene(nullptr);
    scene_.reset();
    eng::Resources::SetRoot(PB_SOURCE_DIR "/resources");
    ResetStores();
    std::error_code ec;
    std::filesystem::remove_all(userDir_, ec);
  }

  /// Quits (pending settings written) and starts again with a fresh scene and cold stores.
  void Restart() {
    eng::StoredSettings::Flush();
    NewScene();
    ResetStores();
  }
  /// The scene's DataManager, created on the first call after a (re)start, as the game does.
  DataManager& Data() { return *DataManager::Create(*scene_); }
  const std::string& UserDir() const { return userDir_; }

  /// True when a line with exactly this text was logged since the last ClearRecent.
  static bool Logged(const std::string& exact) {
    for (const auto& line : eng::Log::Recent())
      if (line.text == exact) return true;
    return false;
  }
  static bool LoggedError() {
    for (const auto& line : eng::Log::Recent())
      if (line.level == eng::LogLevel::Error) return true;
    return false;
  }

 private:
  void NewScene() {
    eng::SceneManager::SetActiveScene(nullptr);
    scene_ = std::make_unique<eng::Scene>("DataTest");
    eng::SceneManager::SetActiveScene(scene_.get());
  }
  static void ResetStores() {
    eng::StoredSettings::Reload();
    eng::SaveStore::ClearCache();
    eng::Log::ClearRecent();
  }
  std::string userDir_;
  std::unique_ptr<eng::Scene> scene_;
};
