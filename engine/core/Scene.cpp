/*
 * Owns the scene's objects and takes their components through Awake, OnEnable, Start, the update
 * passes, OnDisable and OnDestroy. Tick fixes the order within a frame: pending starts, fixed
 * steps, Update, routines, LateUpdate, then queued destruction. Components created inside a
 * construction block are held back and activated together when it ends. The flags on each
 * component make sure that callbacks which re-enter the scene do not run a stage twice.
 * Destruction leaves null holes in live_, which are removed once the frame's passes are over.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

namespace eng {

Scene::Scene(std::string name) : name_(std::move(name)), routines_(std::make_unique<RoutineScheduler>()) {}

Scene::~Scene() {
  loaded_ = false;
  // Tear down every object (OnDisable/OnDestroy run), then the systems they lived in.
  std::vector<Transform*> roots = roots_;
  for (Transform* r : roots) DestroyImmediate(r->gameObject());
  routines_.reset();
  // Goes backwards through systemOrder_. That list holds plain pointers while systems_ owns the
  // systems, hence the inner search; resetting the pointer instead of erasing the entry keeps the
  // map stable until clear().
  for (auto it = systemOrder_.rbegin(); it != systemOrder_.rend(); ++it) {
    for (auto& [type, sys] : systems_)
      if (sys.get() == *it) {
        sys.reset();
        break;
      }
  }
  systems_.clear();
}

void Scene::AddRoot(Transform* t) { roots_.push_back(t); }
void Scene::RemoveRoot(Transform* t) { roots_.erase(std::remove(roots_.begin(), roots_.end(), t), roots_.end()); }

void Scene::RegisterObject(GameObject* go) {
  // Records the last slot, so this must follow directly after the object is pushed onto objects_.
  objectIndex_[go->InstanceId()] = objects_.size() - 1;
  ++objectCount_;
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(this, std::move(name)));
  GameObject* go = objects_.back().get();
  RegisterObject(go);
  if (parent) {
    go->transform_.parent_ = parent;
    parent->children_.push_back(&go->transform_);
    go->transform_.MarkDirty();
    // A child of an inactive parent starts inactive, so components attached to it are not awoken
    // yet.
    go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
  } else {
    roots_.push_back(&go->transform_);
    go->activeInHierarchy_ = true;
  }
  return go;
}

GameObject* Scene::Instantiate(const Template& tpl, const Vec3& position, const Quat& rotation, Transform* parent) {
  BeginConstruction();
  GameObject* root = CreateGameObject(tpl.name, parent);
  root->SetSourceTemplate(&tpl);
  if (tpl.builder)
    tpl.builder(*root, tpl);
  else
    Log::Error("Template " + tpl.name + " has no builder");
  // Placed after the builder has run but before EndConstruction, so Awake already sees the final
  // position and rotation.
  root->transform().SetPosition(position);
  root->transform().SetRotation(rotation);
  EndConstruction();
  return root;
}

void Scene::BeginConstruction() { pendingAwake_.emplace_back(); }

void Scene::EndConstruction() {
  if (pendingAwake_.empty()) return;
  std::vector<Handle<Component>> list = std::move(pendingAwake_.back());
  // Popped before activating, or ActivateComponent would append to the list that is being
  // finished. If an outer construction is still open, the components move on to its list and wake
  // when that one ends.
  pendingAwake_.pop_back();
  for (Handle<Component>& h : list) {
    Component* c = h.Get();
    if (!c || c->destroyed_ || !c->gameObject_->ActiveInHierarchy()) continue;
    ActivateComponent(c);
  }
}

void Scene::OnComponentAttached(Component* c) {
  if (c->gameObject_->ActiveInHierarchy()) ActivateComponent(c);
}

void Scene::WakeComponent(Component* c) {
  if (c->awoken_) return;
  // Set before Awake runs, so activating the component again from inside its own Awake does not
  // wake it twice.
  c->awoken_ = true;
  c->inUpdateList_ = true;
  live_.push_back(c);
  c->Awake();
}

void Scene::ActivateComponent(Component* c) {
  if (IsConstructing()) {
    pendingAwake_.back().emplace_back(c);
    return;
  }
  Handle<Component> h(c);
  WakeComponent(c);
  // Awake may have deactivated, disabled or destroyed it.
  if (!h || c->destroyed_ || !c->enabled_ || !c->gameObject_->ActiveInHierarchy() || c->enabledCalled_) return;
  // Set before the call, so a component that disables itself in OnEnable still gets its matching
  // OnDisable.
  c->enabledCalled_ = true;
  c->OnEnable();
  // Start runs once in a component's life. Re-enabling before it has run may queue a second
  // handle, which RunPendingStarts skips through started_.
  if (h && !c->started_) pendingStart_.emplace_back(c);
}

void Scene::DeactivateComponent(Component* c, bool objectDeactivated) {
  // Only deactivating the object stops routines; disabling the component alone leaves them
  // running. Delayed calls survive both.
  if (objectDeactivated && c->awoken_) routines_->StopAllOf(c, true, false);
  if (!c->enabledCalled_) return;
  c->enabledCalled_ = false;
  c->OnDisable();
}

void Scene::RunPendingStarts() {
  // Each round takes the whole queue, and components created by a Start are handled in the next
  // round, before this returns. One that is inactive now is dropped, and ActivateComponent queues
  // it again when it is enabled.
  while (!pendingStart_.empty()) {
    std::vector<Handle<Component>> list;
    list.swap(pendingStart_);
    for (Handle<Component>& h : list) {
      Component* c = h.Get();
      if (!c || c->started_ || !c->IsActiveAndEnabled()) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

template <class F>
void Scene::ForEachLive(F&& f) {
  size_t n = live_.size();  // components woken during the loop wait for the next pass
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    // The null test skips components destroyed earlier in the pass; started_ keeps updates from
    // arriving before Start.
    if (c && c->started_ && c->enabledCalled_ && !c->destroyed_) f(c);
  }
}

template <class F>
void Scene::ForEachSystem(F&& f) {
  // A system's callback may create another system (the first particle system or sound made in a
  // contact callback): index, so the list may grow; the newcomer joins from the next phase.
  size_t n = systemOrder_.size();
  for (size_t i = 0; i < n; ++i) f(systemOrder_[i]);
}

void Scene::Tick(float dt) {
  Time::BeginFrame(dt);
  ForEachSystem([](SceneSystem* s) { s->OnFrameBegin(); });
  RunPendingStarts();

  const float fixed = Time::FixedDeltaTime();
  fixedAccumulator_ += Time::DeltaTime();
  // With a fixed step of 0.02 and a frame of 0.05, two steps run and 0.01 carries over to the next
  // frame. The tolerance lets a step run when rounding leaves the sum just short.
  while (fixedAccumulator_ >= fixed - 1e-6) {
    fixedAccumulator_ -= fixed;
    Time::BeginFixedStep();
    ForEachLive([](Component* c) { c->FixedUpdate(); });
    ForEachSystem([fixed](SceneSystem* s) { s->OnFixedStep(fixed); });
    Time::EndFixedStep();
    // Components created in this step are started now, so they take part in the next one.
    RunPendingStarts();
  }

  ForEachLive([](Component* c) { c->Update(); });
  ForEachSystem([](SceneSystem* s) { s->OnUpdate(); });
  routines_->Tick();
  // Starts whatever Update or a routine created, so it gets LateUpdate in this same frame.
  RunPendingStarts();
  ForEachLive([](Component* c) { c->LateUpdate(); });
  ForEachSystem([](SceneSystem* s) { s->OnLateUpdate(); });
  ProcessDestroyQueue();
  ForEachSystem([](SceneSystem* s) { s->OnFrameEnd(); });
}

void Scene::Destroy(GameObject* go, float delay) {
  if (!go || go->destroyRequested_) return;
  // A delayed request leaves the flag clear, so a later call can still destroy the object sooner.
  // The leftover queue entry then no longer resolves and is ignored.
  if (delay <= 0) go->destroyRequested_ = true;
  destroyQueue_.push_back({go->Id(), Time::TimeD() + std::max(0.f, delay)});
}

void Scene::Destroy(Component* c) {
  if (!c || c->destroyRequested_) return;
  c->destroyRequested_ = true;
  componentDestroyQueue_.emplace_back(c);
}

void Scene::ProcessDestroyQueue() {
  // Destruction callbacks may ask for more destruction: loop until the queue settles.
  for (int guard = 0; guard < 64 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++guard) {
    std::vector<Handle<Component>> comps;
    comps.swap(componentDestroyQueue_);
    for (auto& h : comps)
      if (Component* c = h.Get()) DestroyImmediate(c);
    std::vector<PendingDestroy> keep, due;
    for (auto& p : destroyQueue_) (p.time <= Time::TimeD() + 1e-9 ? due : keep).push_back(p);
    // The queue is replaced before anything is destroyed, so requests made by callbacks land in it
    // and are seen in the next round.
    destroyQueue_.swap(keep);
    for (auto& p : due)
      if (auto* go = static_cast<GameObject*>(ObjectRegistry::Resolve(p.id))) DestroyImmediate(go);
    // Only entries with a future time remain, so further rounds would do nothing.
    if (due.empty() && comps.empty()) break;
  }
  if (liveHasHoles_) {
    // Holes are closed here and not at the moment of destruction, because the passes walk live_ by
    // index.
    live_.erase(std::remove(live_.begin(), live_.end(), nullptr), live_.end());
    liveHasHoles_ = false;
  }
}

void Scene::DestroyImmediate(Component* c) {
  if (!c || c->destroyed_) return;
  GameObject* go = c->gameObject_;
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  c->destroyed_ = true;
  routines_->StopAllOf(c);
  // A component that never woke gets no OnDestroy.
  if (c->awoken_) c->OnDestroy();
  if (c->inUpdateList_) {
    auto it = std::find(live_.begin(), live_.end(), c);
    if (it != live_.end()) *it = nullptr;
    liveHasHoles_ = true;
  }
  auto& comps = go->components_;
  for (auto it = comps.begin(); it != comps.end(); ++it)
    if (it->get() == c) {
      // Taken out of the list first, so the destructor runs when the object no longer holds the
      // component.
      std::unique_ptr<Component> dying = std::move(*it);
      comps.erase(it);
      break;
    }
}

void Scene::DestroyTree(GameObject* go) {
  // Callbacks first, for the whole subtree, while every object is still reachable.
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    if (c->destroyed_) continue;
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->OnDisable();
    }
  }
  // Cleared between the two loops: OnDisable still sees an active object, while a component added
  // during OnDestroy is not activated.
  go->activeInHierarchy_ = false;
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    if (c->destroyed_) continue;
    c->destroyed_ = true;
    routines_->StopAllOf(c);
    if (c->awoken_) c->OnDestroy();
  }
  std::vector<Transform*> kids = go->transform_.children_;
  for (Transform* k : kids) {
    GameObject* child = k->gameObject();
    child->destroyRequested_ = true;
    // Makes DestroyImmediate return at once if a callback asks for this child again; ReleaseObject
    // frees it later with the rest of the tree.
    child->tearingDown_ = true;
    DestroyTree(child);
  }
}

void Scene::ReleaseObject(GameObject* go) {
  std::vector<Transform*> kids = go->transform_.children_;
  for (Transform* k : kids) ReleaseObject(k->gameObject());
  for (auto& c : go->components_)
    if (c->inUpdateList_) {
      auto it = std::find(live_.begin(), live_.end(), c.get());
      if (it != live_.end()) *it = nullptr;
      liveHasHoles_ = true;
    }
  auto idx = objectIndex_.find(go->InstanceId());
  if (idx == objectIndex_.end()) return;
  size_t i = idx->second;
  objectIndex_.erase(idx);
  --objectCount_;
  // Held in a local so that the object dies only after the tables are consistent again.
  std::unique_ptr<GameObject> dying = std::move(objects_[i]);
  if (i != objects_.size() - 1) {
    // Fills the gap with the last object to avoid shifting the rest: releasing slot 2 of 5 moves
    // the object in slot 4 to slot 2 and rewrites its index.
    objects_[i] = std::move(objects_.back());
    objectIndex_[objects_[i]->InstanceId()] = i;
  }
  objects_.pop_back();
  dying->components_.clear();  // components go before their object
}

void Scene::DestroyImmediate(GameObject* go) {
  if (!go || !ObjectRegistry::Resolve(go->Id())) return;
  if (!objectIndex_.contains(go->InstanceId()) || go->tearingDown_) return;
  go->destroyRequested_ = true;
  go->tearingDown_ = true;
  DestroyTree(go);
  // Callbacks may have destroyed it already.
  if (!ObjectRegistry::Resolve(go->Id()) || !objectIndex_.contains(go->InstanceId())) return;
  // Unlinked only after the callbacks, so they can still reach the parent.
  if (Transform* p = go->transform_.parent_) {
    auto& sib = p->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &go->transform_), sib.end());
  } else {
    RemoveRoot(&go->transform_);
  }
  go->transform_.parent_ = nullptr;
  ReleaseObject(go);
}

GameObject* Scene::Find(const std::string& name) const {
  GameObject* found = nullptr;
  VisitActive([&](GameObject& go) {
    // Returning false ends the walk, so the first match in depth-first order wins; inactive
    // objects are not found.
    if (go.Name() == name) found = &go;
    return found == nullptr;
  });
  return found;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
  GameObject* found = nullptr;
  VisitActive([&](GameObject& go) {
    if (go.Tag() == tag) found = &go;
    return found == nullptr;
  });
  return found;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  VisitActive([&](GameObject& go) {
    if (go.Tag() == tag) out.push_back(&go);
    return true;
  });
  return out;
}

namespace {
bool VisitTree(Transform* t, const std::function<bool(GameObject&)>& fn) {
  GameObject* go = t->gameObject();
  // Skips the whole subtree of an inactive object but returns true, so the walk goes on with its
  // siblings. False means stop everything.
  if (!go->ActiveInHierarchy()) return true;
  if (!fn(*go)) return false;
  for (Transform* c : t->Children())
    if (!VisitTree(c, fn)) return false;
  return true;
}
}  // namespace

// Walks roots_ directly, so fn must not add or remove root objects.
void Scene::VisitActive(const std::function<bool(GameObject&)>& fn) const {
  for (Transform* r : roots_)
    if (!VisitTree(r, fn)) return;
}

void Scene::BroadcastApplicationPause(bool paused) {
  // Collected as handles first, because a callback may grow live_ or destroy components still to
  // be called. One that is merely disabled by an earlier callback is still told.
  std::vector<Handle<Component>> all;
  for (Component* c : live_)
    if (c && c->enabledCalled_) all.emplace_back(c);
  for (auto& h : all)
    if (Component* c = h.Get()) c->OnApplicationPause(paused);
}

void Scene::BroadcastApplicationFocus(bool focused) {
  // Uses the same handle snapshot as the pause broadcast.
  std::vector<Handle<Component>> all;
  for (Component* c : live_)
    if (c && c->enabledCalled_) all.emplace_back(c);
  for (auto& h : all)
    if (Component* c = h.Get()) c->OnApplicationFocus(focused);
}

}  // namespace eng
