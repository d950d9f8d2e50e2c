/*
 * Brings the engine into a known state, loads the first scene and then steps the game one frame at
 * a time. Boot must come first: it resets process-wide engine state, registers the scene builders
 * and loads the loading scene by name. Frame then runs queued answers, input, scene and settings
 * in that order, and Shutdown undoes the boot.
 */
#include "game/GameLoop.h"

#include "core/game/GameLayers.h"
#include "core/game/GameManager.h"
#include "game/GameScenes.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/platform/WallClock.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/storage/UserFolder.h"

namespace {
bool g_booted = false;
}

void GameLoop::Boot(const GameOptions& options) {
  // A second boot closes the running scene before the resets below pull engine state from under
  // it.
  if (g_booted) Shutdown();
  eng::Time::Reset();
  eng::Random::Seed(options.seed);
  eng::Application::isHeadless = options.headless;
  eng::Application::quitRequested = false;
  if (!options.userDir.empty()) eng::UserFolder::SetOverride(options.userDir);
  eng::StoredSettings::Reload();
  eng::SaveStore::ClearCache();
  eng::Input::Reset();
  // Sound state is process-wide; a boot starts from a clean mixer, unpaused.
  eng::Audio::SetPaused(false);
  eng::Audio::Mixer().Reset();
  // Needs the folder override above, since the path is resolved through UserFolder.
  eng::Input::LoadGamepadMappings(eng::UserFolder::File("gamecontrollerdb.txt"));
  GameManager::ResetStatics();
  // Each boot starts with fresh platform stand-ins and the system clock.
  eng::MainThreadQueue::Clear();
  eng::WallClock::Reset();
  eng::InstallNotifications(nullptr);
  eng::InstallRemoteConfig(nullptr);
  GameLayers::Define();
  GameScenes::Register();
  eng::SceneManager::LoadScene("LoadingScene");
  g_booted = true;
}

void GameLoop::Frame(float dt) {
  // Answers of platform services queued for the main thread arrive first.
  eng::MainThreadQueue::Drain(eng::Time::UnscaledTime());
  eng::Input::BeginFrame();
  eng::SceneManager::Tick(dt);
  eng::Input::EndFrame();
  eng::StoredSettings::Flush();
}

void GameLoop::Shutdown() {
  eng::SceneManager::Shutdown();
  // Follows the scene teardown so that settings stored during it are flushed too.
  eng::StoredSettings::Flush();
  g_booted = false;
}

bool GameLoop::Booted() { return g_booted; }
