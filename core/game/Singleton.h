#pragma once
// Base of every manager: reached through T::Ins(), which returns the cached instance, else the
// first active one in the scene, else a new one on a fresh object named "<T> (Singleton)".
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

/// The unqualified class name of T ("UIManager"), used to name created singletons.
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
  /// The instance, found or made on demand. Needs an active scene (there is always one once the
  /// game has started); without one it logs an error and returns nullptr.
  static T* Ins() {
    if (T* t = m_Ins.Get()) return t;
    eng::Scene* scene = eng::SceneManager::ActiveScene();
    if (!scene) {
      // Only while no scene is up (between scenes, or while one tears down).
      eng::Log::Debug("core", TypeNameOf<T>() + ": no active scene to find or create the singleton in");
      return nullptr;
    }
    if (T* found = scene->FindObjectOfType<T>()) {
      m_Ins = found;
      return found;
    }
    eng::GameObject* go = scene->CreateGameObject(TypeNameOf<T>() + " (Singleton)");
    // An Awake that reaches Ins() before this returns finds the new instance by the search above.
    T* t = go->AddComponent<T>();
    m_Ins = t;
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
};
