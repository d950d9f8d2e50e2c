#pragma once
// Base of every manager: reached through T::Ins(), which returns the cached instance, else the
// first active one in the scene, else null. Managers are created where the scene is built (the
// composition root, game/GameScenes.cpp, or the object that owns them), never on the side:
// T::Create(scene) makes one on a fresh object named "<T> (Singleton)".
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

/// The unqualified class name of T ("UIManager"), used to name created managers.
template <class T>
std::string TypeNameOf() {
  int status = 0;
  char* d = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
  std::string name = (status == 0 && d) ? d : typeid(T).name();
  std::free(d);
  auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

template <class T>
class Singleton : public eng::Component {
 public:
  /// The instance: the cached one, else the first in the active scene. Without one it returns
  /// nullptr and logs a warning once per type (until a manager of that type is found again), so
  /// callers that can run without the manager (small test scenes, a scene tearing down) check it.
  static T* Ins() {
    if (T* t = m_Ins.Get()) return t;
    eng::Scene* scene = eng::SceneManager::ActiveScene();
    if (!scene) {
      // Only while no scene is up (between scenes, or while one tears down).
      eng::Log::Debug("core", TypeNameOf<T>() + ": no active scene to find the singleton in");
      return nullptr;
    }
    if (T* found = scene->FindObjectOfType<T>()) {
      m_Ins = found;
      m_Missed = false;
      return found;
    }
    if (!m_Missed) {
      m_Missed = true;
      eng::Log::Warning(TypeNameOf<T>() + ": no manager in the scene (managers are created where the scene is built)");
    }
    return nullptr;
  }
  /// Makes the manager on a fresh object named "<T> (Singleton)" in `scene`, or returns the one
  /// the scene already has. Called where the scene is built.
  static T* Create(eng::Scene& scene) {
    if (T* found = scene.FindObjectOfType<T>()) return found;
    eng::GameObject* go = scene.CreateGameObject(TypeNameOf<T>() + " (Singleton)");
    T* t = go->AddComponent<T>();
    m_Ins = t;
    m_Missed = false;
    return t;
  }
  /// True when an instance is cached or present, without creating one.
  static bool Exists() {
    if (m_Ins) return true;
    eng::Scene* scene = eng::SceneManager::ActiveScene();
    return scene && scene->FindObjectOfType<T>() != nullptr;
  }

 private:
  static inline eng::Handle<T> m_Ins;
  static inline bool m_Missed = false;
};
