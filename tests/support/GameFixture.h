#pragma once
// Boots the real game headless, with its user folder in a fresh temporary directory, and
// drives it: advance frames or seconds, read the log, run script lines.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/GameLoop.h"
#include "engine/core/Scene.h"

/// Thrown by Boot and BootToMainMenu when the game does not come up, so the test stops there
/// (after a failure is recorded) instead of running on a game that is not there.
struct BootFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Boots from the loading scene (the user folder is kept between boots of one test, so a
  /// second boot is a restart).
  void Boot(uint64_t seed = 12345);
  /// Boots and runs until the main menu is up; both throw BootFailed when that fails.
  void BootToMainMenu();
  void Frames(int n);
  void Seconds(float s);
  eng::Scene* Scene() const;
  const std::string& UserDir() const { return userDir_; }
  /// Runs a script text through the real runner; returns its status, output in *out.
  int RunScript(const std::string& text, std::string* out = nullptr);
  bool LogHas(const std::string& text) const;

 private:
  std::string userDir_;
};
