/*
 * Keeps scene builders by name and at most one owned scene in a single shared state. Loading
 * destroys the owned scene, creates a fresh one and lets its builder fill it. Tick runs the active
 * scene's frame first and completes a pending asynchronous load after it.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Log.h"

namespace eng {
namespace {
struct State {
  std::map<std::string, SceneManager::SceneBuilder> builders;
  std::unique_ptr<Scene> owned;
  Scene* active = nullptr;
  std::shared_ptr<AsyncOperation> pending;
  int pendingFrames = 0;
};
State& S() {
  static State s;
  return s;
}

Scene* Replace(const std::string& name) {
  State& s = S();
  auto it = s.builders.find(name);
  if (it == s.builders.end()) return nullptr;
  // The old scene goes first, so its managers are gone before the new scene's wake.
  s.active = nullptr;
  // With active already null, ActiveScene() gives nullptr to code that runs during this teardown.
  // An externally owned scene is only dropped, not destroyed.
  s.owned.reset();
  s.owned = std::make_unique<Scene>(name);
  s.active = s.owned.get();
  // Awake and OnEnable wait until the builder has finished; by then ActiveScene() already returns
  // the new scene.
  s.active->BeginConstruction();
  it->second(*s.active);
  s.active->EndConstruction();
  return s.active;
}
}  // namespace

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) { S().builders[name] = std::move(builder); }
bool SceneManager::HasScene(const std::string& name) { return S().builders.contains(name); }

Scene* SceneManager::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return nullptr;
  }
  return Replace(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = name;
  // There is one pending slot: a newer request replaces the older one, which Tick then no longer
  // advances.
  S().pending = op;
  S().pendingFrames = 0;
  return op;
}

Scene* SceneManager::ActiveScene() { return S().active; }

void SceneManager::SetActiveScene(Scene* scene) {
  State& s = S();
  if (s.owned && s.owned.get() != scene) s.owned.reset();
  s.active = scene;
}

void SceneManager::Tick(float dt) {
  State& s = S();
  if (s.active) s.active->Tick(dt);
  if (auto op = s.pending) {
    // Preparing takes a frame; then the load holds at 0.9 until activation is allowed.
    if (++s.pendingFrames >= 1 && op->progress < 0.9f) op->progress = 0.9f;
    if (op->progress >= 0.9f && op->allowSceneActivation) {
      // Cleared before the swap, so a load requested by the builder or by completed stays queued;
      // op keeps the finished operation alive.
      s.pending.reset();
      Replace(op->sceneName);
      op->progress = 1;
      op->isDone = true;
      if (op->completed) op->completed();
    }
  }
}

void SceneManager::Shutdown() {
  State& s = S();
  s.pending.reset();
  s.active = nullptr;
  s.owned.reset();
}

}  // namespace eng
