/*
 * Lets a test drive the real game by hand. SetUp makes an empty user folder, Boot starts the game
 * on it, and Frames, Seconds and scripts all advance it through GameLoop::Frame. The folder lasts
 * until TearDown, so several boots in one test share their saved data.
 */
#include "tests/support/GameFixture.h"

#include <filesystem>
#include <sstream>

#include "core/game/GameManager.h"
#include "core/script/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace fs = std::filesystem;

void GameFixture::SetUp() {
  eng::Log::ClearRecent();
  eng::Log::SetEcho(false);
  std::string tmpl = (fs::temp_directory_path() / "physbox-test-XXXXXX").string();
  // mkdtemp fills in the X's inside tmpl itself and returns a pointer into it, so the path is
  // copied to userDir_.
  char* d = mkdtemp(tmpl.data());
  ASSERT_NE(d, nullptr);
  userDir_ = d;
}

void GameFixture::TearDown() {
  // The game is shut down first, while its folder still exists. The error code keeps a failed
  // removal from throwing.
  GameLoop::Shutdown();
  std::error_code ec;
  fs::remove_all(userDir_, ec);
}

void GameFixture::Boot(uint64_t seed) {
  GameOptions o;
  o.headless = true;
  o.seed = seed;
  o.userDir = userDir_;
  GameLoop::Boot(o);
  if (!GameLoop::Booted() || !eng::SceneManager::ActiveScene()) {
    ADD_FAILURE() << "the game did not boot";
    throw BootFailed("the game did not boot");
  }
}

void GameFixture::BootToMainMenu() {
  Boot();
  // The loading bar takes 6 s of game time; give it some slack.
  for (int i = 0; i < 60 * 8; ++i) {
    Frames(1);
    if (eng::SceneManager::ActiveScene() && eng::SceneManager::ActiveScene()->Name() == "GameScene" &&
        eng::Time::FrameCount() > 2 && GameManager::IsState(GameState::MainMenu) &&
        eng::Log::Contains("Current game state: MainMenu"))
      return;
  }
  // A failure in a helper would only end the helper: throw so the test stops here.
  ADD_FAILURE() << "the game did not reach the main menu";
  throw BootFailed("the game did not reach the main menu");
}

void GameFixture::Frames(int n) {
  for (int i = 0; i < n; ++i) GameLoop::Frame();
}

// Sixty frames make a second, rounded to the nearest frame: 1.5 s gives 90.
void GameFixture::Seconds(float s) { Frames(int(s * 60.f + 0.5f)); }

eng::Scene* GameFixture::Scene() const { return eng::SceneManager::ActiveScene(); }

int GameFixture::RunScript(const std::string& text, std::string* out) {
  std::ostringstream os;
  ScriptRunner runner([] { GameLoop::Frame(); }, os);
  int st = runner.Run(text);
  if (out) *out = os.str();
  return st;
}

bool GameFixture::LogHas(const std::string& text) const { return eng::Log::Contains(text); }
