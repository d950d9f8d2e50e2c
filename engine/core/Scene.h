#pragma once
// A scene: owns its game objects, runs the frame loop and the routines, and hosts the engine
// systems (physics, navigation, rendering…) that plug into the loop.
//
// Frame order (Tick): frame begin (systems) → pending Start → fixed steps (FixedUpdate, then
// systems' fixed step, where physics simulates and dispatches contacts) → pending Start →
// Update → systems' update → routines and delayed calls → LateUpdate → systems' late update →
// end-of-frame destruction → systems' frame end.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace eng {

class Scene;
struct Template;

/// An engine module's presence in a scene. Systems are created on first use (Scene::System<T>)
/// and destroyed after every object of the scene.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void OnFrameBegin() {}
  virtual void OnFixedStep(float /*dt*/) {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnFrameEnd() {}
};

class RoutineScheduler;

class Scene {
 public:
  explicit Scene(std::string name = "Scene");
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  /// True from construction until the scene starts tearing down.
  bool IsLoaded() const { return loaded_; }

  /// Creates an empty active object (a root, or a child of parent).
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  /// Makes a fresh object tree from a template at a placement.
  GameObject* Instantiate(const Template& tpl, const Vec3& position, const Quat& rotation,
                          Transform* parent = nullptr);
  GameObject* Instantiate(const Template& tpl) { return Instantiate(tpl, Vec3(0), Quat(1, 0, 0, 0)); }

  /// While a construction scope is open, Awake/OnEnable of new components wait until it closes,
  /// so a builder can set every field before the behaviours wake. Scopes nest.
  void BeginConstruction();
  void EndConstruction();
  bool IsConstructing() const { return !pendingAwake_.empty(); }

  /// Destroys at the end of the frame; idempotent. The object is still found until then.
  void Destroy(GameObject* go, float delay = 0);
  void Destroy(Component* c);
  /// Destroys at once (OnDisable, OnDestroy, children first removed with their parent).
  void DestroyImmediate(GameObject* go);
  void DestroyImmediate(Component* c);

  /// Runs one frame of `dt` seconds (unscaled).
  void Tick(float dt);

  // --- search ---
  /// The first component of type T on an active object, in hierarchy order.
  template <class T>
  T* FindObjectOfType() const {
    T* found = nullptr;
    VisitActive([&](GameObject& go) {
      if (!found) found = go.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    VisitActive([&](GameObject& go) {
      for (T* c : go.GetComponents<T>()) out.push_back(c);
      return true;
    });
    return out;
  }
  /// The first active object with that name.
  GameObject* Find(const std::string& name) const;
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  /// Visits active objects depth-first in sibling order until fn returns false.
  void VisitActive(const std::function<bool(GameObject&)>& fn) const;

  const std::vector<Transform*>& Roots() const { return roots_; }
  std::vector<Transform*>& RootsMutable() { return roots_; }
  size_t ObjectCount() const { return objectCount_; }

  /// The system of type T, created on first use with a Scene& constructor.
  template <class T>
  T& System() {
    auto it = systems_.find(std::type_index(typeid(T)));
    if (it != systems_.end()) return *static_cast<T*>(it->second.get());
    auto sys = std::make_unique<T>(*this);
    T& ref = *sys;
    systems_.emplace(std::type_index(typeid(T)), std::move(sys));
    systemOrder_.push_back(&ref);
    return ref;
  }
  template <class T>
  T* FindSystem() const {
    auto it = systems_.find(std::type_index(typeid(T)));
    return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  RoutineScheduler& Routines() { return *routines_; }

  /// Tells every active component that the application paused or resumed / lost focus.
  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationFocus(bool focused);

 private:
  friend class GameObject;
  friend class Transform;
  friend class Component;

  void AddRoot(Transform* t);
  void RemoveRoot(Transform* t);
  void RegisterObject(GameObject* go);
  void OnComponentAttached(Component* c);
  /// Awake (once) and OnEnable, or defer them while constructing.
  void ActivateComponent(Component* c);
  void DeactivateComponent(Component* c, bool objectDeactivated);
  void WakeComponent(Component* c);
  void RunPendingStarts();
  void ProcessDestroyQueue();
  void DestroyTree(GameObject* go);
  void ReleaseObject(GameObject* go);
  template <class F>
  void ForEachLive(F&& f);
  template <class F>
  void ForEachSystem(F&& f);

  std::string name_;
  bool loaded_ = true;
  std::vector<std::unique_ptr<GameObject>> objects_;  // owner; index kept in sceneIndex_
  std::unordered_map<uint64_t, size_t> objectIndex_;
  size_t objectCount_ = 0;
  std::vector<Transform*> roots_;
  std::vector<Component*> live_;  // awoken components in wake order; null where removed
  bool liveHasHoles_ = false;
  std::vector<Handle<Component>> pendingStart_;
  std::vector<std::vector<Handle<Component>>> pendingAwake_;  // one list per open construction
  struct PendingDestroy {
    ObjectId id;
    double time;
  };
  std::vector<PendingDestroy> destroyQueue_;
  std::vector<Handle<Component>> componentDestroyQueue_;
  double fixedAccumulator_ = 0;
  std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
  std::vector<SceneSystem*> systemOrder_;
  std::unique_ptr<RoutineScheduler> routines_;
};

}  // namespace eng
