#pragma once
// Boots the real game with the screens in place and fake map templates (small roots with one
// or two spawn points), so flows from the main menu into a map run without the real maps.
#include <any>
#include <string>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "core/game/GameManager.h"
#include "core/level/LevelManager.h"
#include "core/ui/screens/ScreenSetup.h"
#include "core/ui/screens/UIManager.h"
#include "services/ads/AdsService.h"
#include "tests/support/GameFixture.h"

class ScreensFixture : public GameFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  /// Boots to the main menu with the screens set up and every map replaced by a fake.
  void BootScreens();
  /// Taps a widget by name through the script runner; true when the tap passed.
  bool Tap(const std::string& name);
  /// Runs script lines; fails the test with the runner's output when they do not pass.
  void Script(const std::string& text);
  UIManager* Ui() const { return UIManager::Ins(); }

  /// Records every post of an event (its payload) from now on.
  void Record(EventID id);
  std::vector<std::any>& Posts(EventID id);

 private:
  struct Recorder;
  std::vector<std::pair<EventID, std::vector<std::any>>> posts_;
  eng::Handle<eng::GameObject> recorder_;
};
