#pragma once
// Scenes by name. A scene is a registered builder that fills a fresh Scene; loading replaces the
// active scene. An asynchronous load prepares in the background and waits for
// allowSceneActivation before it replaces the active scene, at the end of that frame.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Scene.h"

namespace eng {

/// Progress of an asynchronous scene load.
struct AsyncOperation {
  std::string sceneName;
  /// Rises to 0.9 while the load waits for activation, then to 1 when done.
  float progress = 0;
  bool allowSceneActivation = true;
  bool isDone = false;
  std::function<void()> completed;  ///< called once the new scene is active
};

class SceneManager {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  static void RegisterScene(const std::string& name, SceneBuilder builder);
  static bool HasScene(const std::string& name);
  /// Replaces the active scene at once; nullptr (and an error line) for an unknown name.
  static Scene* LoadScene(const std::string& name);
  /// Starts a background load; nullptr for an unknown name.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  /// The scene in play, or nullptr before the first load.
  static Scene* ActiveScene();
  /// Makes an externally owned scene active (tests); the manager does not own it.
  static void SetActiveScene(Scene* scene);
  /// Runs one frame of the active scene, then any due activation.
  static void Tick(float dt);
  /// Destroys the active scene and forgets pending loads (registered builders stay).
  static void Shutdown();
};

}  // namespace eng
